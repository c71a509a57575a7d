#include "src/state/DataController.h"

#include "engine/platform/PlatformServices.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

struct DataHolder {
  engine::tests::TempFolder data;
};

class DataControllerTest : public DataHolder, public testing_support::EngineFixture {
protected:
  void SetUp() override {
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
  for (int i = 0; i < 50; ++i) sawOther |= controller->GetMapData(42).LevelID == 9;
  EXPECT_TRUE(sawOther);
}

TEST_F(DataControllerTest, CharactersCostThreeHundredAndOwnershipFollowsTheList) {
  controller->gameData.UnlockChar = {0, 4};
  EXPECT_TRUE(controller->IsUnlockCharacter(4));
  EXPECT_FALSE(controller->IsUnlockCharacter(5));
  EXPECT_EQ(controller->GetCostUnlockChar(5), 300);
  controller->AddGem(-20, true);
  EXPECT_EQ(controller->Gem(), -20);
}

TEST_F(DataControllerTest, ResetDataSavesAFreshRecordThatReloads) {
  controller->gameData.Gem = 500;
  controller->ResetData();
  controller->gameData.Gem = 12;
  controller->SaveData();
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
  EXPECT_EQ(FramesUntil([&] { return engine.ActiveSceneIndex() == 2; }, 200), 60);
  auto& prefs = engine.GetSystem<engine::PlatformServices>()->Prefs();
  EXPECT_EQ(prefs.GetInt(DataController::kFirstDownloadKey), 1);

  // A new launch reads the stored flag and goes home.
  engine::PlayerPrefs reloaded(engine.Logger(), data.Path());
  EXPECT_TRUE(reloaded.HasKey(DataController::kFirstDownloadKey));
  controller->LoadLocalData();
  EXPECT_EQ(FramesUntil([&] { return engine.ActiveSceneIndex() == 1; }, 200), 60);
}

}  // namespace
