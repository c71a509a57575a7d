/*
 * Exercises the player's progress record through a real controller: experience and levels, gems,
 * character ownership, saving, loading and the scene change that follows a load. Each test gets
 * its own engine and temporary folder, changes the controller's record directly or through its
 * methods, then checks memory, the log or the disk. Tests about persistence reload the file or
 * open it through a separate store, so a value still in memory cannot pass for a saved one.
 */
#include "src/state/DataController.h"

#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "src/state/ObjectStreamString.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

// A base class rather than a member of the fixture: bases are built in the order listed and
// destroyed in reverse, so the folder exists before the engine and outlives it.
struct DataHolder {
  engine::tests::TempFolder data;
};

class DataControllerTest : public DataHolder, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    // The platform services receive the temporary folder, and the controller's data.dat ends up
    // there too.
    testing_support::AddPlatformServices(engine, data.Path());
    controller = &engine.CreateGameObject("Services").AddComponent<DataController>();
  }
  DataController* controller = nullptr;
};

TEST_F(DataControllerTest, AddExpRaisesOneLevelPerTenPointsUpToTwentyOne) {
  struct Case {
    int level, exp, add;
    int wantLevel, wantExp;
    bool wantResult;
  };
  // At most one level is gained per call: level 3 with 0 + 25 points becomes level 4 with 15 left
  // over, not level 5. At level 21 ten points are still taken and the result is still true (4 + 10
  // leaves 4), but the level stays. A negative amount simply lowers the points.
  const Case cases[] = {
      {5, 8, 3, 6, 1, true},     {21, 4, 10, 21, 4, true}, {20, 9, 1, 21, 0, true},
      {1, 0, 9, 1, 9, false},    {3, 0, 25, 4, 15, true},  {1, 5, -2, 1, 3, false},
  };
  for (const auto& c : cases) {
    controller->gameData.Level = c.level;
    controller->gameData.CurrentEXP = c.exp;
    EXPECT_EQ(controller->AddEXP(c.add), c.wantResult) << c.level << "+" << c.add;
    EXPECT_EQ(controller->gameData.Level, c.wantLevel);
    EXPECT_EQ(controller->gameData.CurrentEXP, c.wantExp);
  }
}

TEST_F(DataControllerTest, GetMapDataTakesTheFirstMatchElseARandomLevel) {
  controller->ListMapData.resize(3);
  controller->ListMapData[0].LevelID = 7;
  controller->ListMapData[0].GemReward = 1;
  controller->ListMapData[1].LevelID = 7;
  controller->ListMapData[1].GemReward = 2;
  controller->ListMapData[2].LevelID = 9;
  EXPECT_EQ(controller->GetMapData(7).GemReward, 1);
  bool sawOther = false;
  // No entry has ID 42, so each call falls back to a random one. Fifty tries make missing the
  // third entry very unlikely if the draws are even.
  for (int i = 0; i < 50; ++i) sawOther |= controller->GetMapData(42).LevelID == 9;
  EXPECT_TRUE(sawOther);
}

TEST_F(DataControllerTest, CharactersCostThreeHundredAndOwnershipFollowsTheList) {
  controller->gameData.UnlockChar = {0, 4};
  EXPECT_TRUE(controller->IsUnlockCharacter(4));
  EXPECT_FALSE(controller->IsUnlockCharacter(5));
  EXPECT_EQ(controller->GetCostUnlockChar(5), 300);
  // The balance has no floor at zero; spending more than is held leaves it negative.
  controller->AddGem(-20, true);
  EXPECT_EQ(controller->Gem(), -20);
}

TEST_F(DataControllerTest, ResetDataSavesAFreshRecordThatReloads) {
  controller->gameData.Gem = 500;
  controller->ResetData();
  controller->gameData.Gem = 12;
  controller->SaveData();
  // Wipes the record in memory, so the 12 gems below can only come from the file.
  controller->gameData = GameData{};
  controller->LoadLocalData();
  EXPECT_EQ(controller->gameData.Gem, 12);
  EXPECT_GT(controller->gameData.SaveTime, 0.0);
  EXPECT_EQ(controller->dataPath, (data.Path() / "data.dat").string());
}

TEST_F(DataControllerTest, HandOffWaitsOneSecondThenOpensTheRaceOnceAndHomeAfter) {
  engine.RegisterScene(1, "Home", nullptr);
  engine.RegisterScene(2, "Race", nullptr);
  controller->LoadLocalData();
  // Sixty frames are one second of game time. The scenes are registered first so that the hand-off
  // has somewhere to go.
  EXPECT_EQ(FramesUntil([&] { return engine.ActiveSceneIndex() == 2; }, 200), 60);
  auto& prefs = engine.GetSystem<engine::PlatformServices>()->Prefs();
  EXPECT_EQ(prefs.GetInt(DataController::kFirstDownloadKey), 1);

  // A new launch reads the stored flag and goes home.
  engine::PlayerPrefs reloaded(engine.Logger(), data.Path());
  // A second reader on the same folder shows that the flag reached the disk, not just the running
  // game's preferences.
  EXPECT_TRUE(reloaded.HasKey(DataController::kFirstDownloadKey));
  controller->LoadLocalData();
  EXPECT_EQ(FramesUntil([&] { return engine.ActiveSceneIndex() == 1; }, 200), 60);
}

// A save edited by hand or damaged on disk can hold any 32-bit value; the game clamps what it
// cannot hold and says so, and counters stop at the int32 ends instead of wrapping.
TEST_F(DataControllerTest, LoadedValuesAreClampedAndCountersSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const std::string json = R"({"Gem":2147483600,"SaveTime":0.0,"Level":2147483647,"CurrentChar":99,)"
                           R"("UnlockChar":[0,4],"isBuyRemoveAds":false,"CountShowFull":2147483647,)"
                           R"("AdsChar":50,"CurrentEXP":-5})";
  std::ofstream(data.Path() / "data.dat", std::ios::binary) << ObjectStreamString::Write(json);
  // Set before the load; the level then comes down to 20, which is also the number of map entries
  // here.
  controller->ListMapData.resize(20);
  engine::LogCapture capture(engine.Logger());
  controller->LoadLocalData();

  const GameData& game = controller->gameData;
  EXPECT_EQ(game.Level, 20);
  EXPECT_EQ(game.CurrentChar, 0);
  EXPECT_EQ(game.AdsChar, -1);
  EXPECT_EQ(game.CurrentEXP, 0);
  EXPECT_EQ(game.CountShowFull, kMax);
  EXPECT_TRUE(capture.Has(engine::LogLevel::Warning,
                          "DataController: the save held values the game cannot hold; clamped Level 2147483647 -> 20, "
                          "CurrentEXP -5 -> 0, CurrentChar 99 -> 0, AdsChar 50 -> -1"));

  // The save held 2147483600 gems, 47 below the int32 maximum, so this sum would wrap without
  // saturation.
  controller->AddGem(kMax, true);
  EXPECT_EQ(controller->Gem(), kMax);
  controller->gameData.AddGems(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(controller->Gem(), std::numeric_limits<int32_t>::min());
  controller->gameData.CurrentEXP = kMax - 3;
  // The sum stops at the maximum first and the level's ten points come off after that, hence kMax
  // - 10 and not kMax - 3.
  EXPECT_TRUE(controller->AddEXP(10));
  EXPECT_EQ(controller->gameData.CurrentEXP, kMax - 10);
  engine::Random rng(1);
  controller->gameData.AdsChar = 5;  // on offer and not owned, so the count is not reset to 3
  controller->gameData.AddCountShowFull(rng);
  EXPECT_EQ(controller->gameData.CountShowFull, kMax);
}

// The disk refusing the save must not end the play or pass for success: the error is logged, the
// previous save stays, and the next save that works clears the mark.
TEST_F(DataControllerTest, AFailedSaveIsLoggedKeepsThePreviousSaveAndIsMarkedUnsaved) {
  controller->gameData.Gem = 40;
  // Puts a good save of 40 gems on disk, which the failed one must leave intact.
  ASSERT_TRUE(controller->SaveData());
  engine::WriteFaults faults;
  faults.failAt = engine::WriteStep::Sync;
  // The store is handed the address of a local, so it is reset to null before the test ends.
  controller->Store().SetWriteFaults(&faults);
  engine::LogCapture capture(engine.Logger());
  controller->gameData.Gem = 90;
  EXPECT_FALSE(controller->SaveData());
  EXPECT_TRUE(controller->UnsavedProgress());
  EXPECT_TRUE(capture.Contains("DataController: progress not saved, the previous save is kept: could not write"));
  // Reads the file afresh, since the controller's own record already says 90.
  EXPECT_EQ(SaveFileStore(data.Path(), engine.Logger()).Load()->Gem, 40);

  controller->Store().SetWriteFaults(nullptr);
  EXPECT_TRUE(controller->SaveData());
  EXPECT_FALSE(controller->UnsavedProgress());
  EXPECT_EQ(SaveFileStore(data.Path(), engine.Logger()).Load()->Gem, 90);
}

}  // namespace
