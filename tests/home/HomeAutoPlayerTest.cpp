/*
 * Lets an automatic player run the home screen, with or without shopping, until it opens the race,
 * then compares the live record, its visit log and the save file. Open boots the services, places
 * the player on a persistent object, hands over a starting record and loads the home scene.
 * PlayUntilRace steps frames until the race is the active scene. The parameterised test covers
 * single visits from a table, and the last test returns home twice to see the log grow.
 */
#include "src/home/HomeAutoPlayer.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/HomeScene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "src/home/HomeController.h"
#include "src/home/Language.h"
#include "src/services/AdsController.h"
#include "src/services/MediationAdsController.h"
#include "src/state/DataController.h"
#include "src/state/SaveFileStore.h"
#include "src/state/SceneIndex.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UIFixture.h"
#include "tests/support/TestPlatform.h"

namespace {

constexpr int kHome = static_cast<int>(SceneIndex::Home);
constexpr int kRace = static_cast<int>(SceneIndex::Race);

// As the first base it is destroyed last, so the folder is still there while the engine and its
// services shut down.
struct HomeAutoHolder {
  engine::tests::TempFolder temp;
};

/// The boot services and the real home scene, with the automatic player on a persistent object.
class HomeAutoPlayerTest : public HomeAutoHolder, public ui_testing::UIFixture {
protected:
  // The dictionary is shared by the whole process, so it is dropped on both sides of a test to
  // keep a language from leaking into the next.
  HomeAutoPlayerTest() { Language::Unload(); }
  ~HomeAutoPlayerTest() override { Language::Unload(); }

  // The platform services and SDKs go in before the components that sit on them, and the record is
  // set before the scene loads, because the home screen reads it at its start. The player's object
  // is kept across loads, so its visits add up.
  void Open(const GameData& record, bool shop) {
    testing_support::AddPlatformServices(engine, temp.Path() / "data");
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<sdk::MediationSdk>(engine, sdk::MediationSdk::Options{});
    engine.AddSystem<sdk::AttributionSdk>(engine, temp.Path());
    auto& services = engine.CreateGameObject("Services");
    data = &services.AddComponent<DataController>();
    services.AddComponent<MediationAdsController>("0a1b2c3d4");
    services.AddComponent<AdsController>();
    engine::GameObject& object = engine.CreateGameObject("AutoPlayer");
    engine.DontDestroyOnLoad(object);
    player = &object.AddComponent<HomeAutoPlayer>();
    player->shop = shop;
    engine.RegisterScene(kHome, "Home", BuildHomeScene);
    engine.RegisterScene(kRace, "Race", [](engine::Engine& e) { e.CreateGameObject("Race"); });
    data->gameData = record;
    engine.LoadSceneNow(kHome);
  }

  /// Runs until the race opens (at most 20 s); the frames it took, or -1.
  int PlayUntilRace() {
    return FramesUntil([this] { return engine.ActiveSceneIndex() == kRace; }, 60 * 20);
  }

  std::optional<GameData> Saved() {
    // Reads the file through a second store, so the result shows what was written and not what the
    // live record holds.
    SaveFileStore store(temp.Path() / "data", engine.Logger());
    return store.Load();
  }

  DataController* data = nullptr;
  HomeAutoPlayer* player = nullptr;
};

struct ShopCase {
  const char* name;
  bool shop;
  int gems;
  std::vector<int32_t> owned;
  int adsChar;
  std::optional<int> bought;  ///< the character bought, if any
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const ShopCase& c, std::ostream* out) { *out << c.name; }

class HomeAutoPlayerShopTest : public HomeAutoPlayerTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(HomeAutoPlayerShopTest, BuysTheFirstAffordableCharacterItLacksThroughThePanelThenPlays) {
  const ShopCase& c = GetParam();
  GameData record;
  record.Gem = c.gems;
  record.UnlockChar = c.owned;
  record.AdsChar = c.adsChar;
  record.Level = 4;
  record.CurrentEXP = 6;
  Open(record, c.shop);
  const int frames = PlayUntilRace();
  ASSERT_GT(frames, 0);
  // A player looks for a second before the first tap.
  EXPECT_GE(frames, static_cast<int>(HomeAutoPlayer::kLookSeconds * 60));
  const int gemsAfter = c.bought ? c.gems - 300 : c.gems;  // every character costs 300
  std::vector<int32_t> ownedAfter = c.owned;
  // A purchase goes to the end of the list, unsorted: {0, 1, 2, 4} becomes {0, 1, 2, 4, 3}.
  if (c.bought) ownedAfter.push_back(*c.bought);
  EXPECT_EQ(data->gameData.Gem, gemsAfter);
  EXPECT_EQ(data->gameData.UnlockChar, ownedAfter);
  if (c.bought) {
    EXPECT_EQ(data->gameData.CurrentChar, *c.bought);
  }

  ASSERT_EQ(player->visits.size(), 1u);
  const auto& visit = player->visits[0];
  EXPECT_EQ(visit["gemsBefore"], c.gems);
  EXPECT_EQ(visit["level"], 4);
  EXPECT_EQ(visit["exp"], 6);
  EXPECT_EQ(visit["currentChar"], 0);
  EXPECT_EQ(visit["owned"], nlohmann::ordered_json(c.owned));
  if (c.bought) {
    EXPECT_EQ(visit["bought"], *c.bought);
  } else {
    EXPECT_TRUE(visit["bought"].is_null());
  }
  EXPECT_EQ(visit["gemsAfter"], gemsAfter);
  EXPECT_EQ(visit["ownedAfter"], nlohmann::ordered_json(ownedAfter));
  EXPECT_EQ(visit["currentCharAfter"], data->gameData.CurrentChar);

  // Play saved the purchase.
  const auto saved = Saved();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Gem, gemsAfter);
  EXPECT_EQ(saved->UnlockChar, ownedAfter);
}

const std::vector<int32_t> kAllButLast = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<int32_t> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// The gem cases sit on both sides of the price of 300. With 7 on offer the panel opens there, so
// the player has to page back to 1; with 5 on offer it pages on to 13. Case names become part of
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeAutoPlayerShopTest,
    ::testing::Values(ShopCase{"OnlyPlaysWithoutShopping", false, 1000, {0}, -1, std::nullopt},
                      ShopCase{"Gems299BuyNothing", true, 299, {0}, -1, std::nullopt},
                      ShopCase{"Exactly300BuyTheFirst", true, 300, {0}, -1, 1},
                      ShopCase{"SkipsTheOwnedOnes", true, 1000, {0, 1, 2, 4}, -1, 3},
                      ShopCase{"BrowsesBackFromTheOffer", true, 600, {0}, 7, 1},
                      ShopCase{"BrowsesOnToTheLast", true, 300, kAllButLast, 5, 13},
                      ShopCase{"OwnsThemAll", true, 5000, kAll, -1, std::nullopt}),
    [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

TEST_F(HomeAutoPlayerTest, EveryVisitIsRecordedAndAGreyedBuyButtonIsNotPressed) {
  GameData record;
  record.Gem = 650;
  Open(record, true);
  ASSERT_GT(PlayUntilRace(), 0);
  // The record and the player both survive the reload: 650 gems pay for character 1, the remaining
  // 350 for 2, and 50 for nothing. Home must be active before the next wait, which would otherwise
  // see the race at once.
  engine.LoadSceneNow(kHome);  // home again, with 350 gems left: one more purchase
  ASSERT_GT(PlayUntilRace(), 0);
  engine.LoadSceneNow(kHome);  // 50 gems: the panel's button is greyed
  ASSERT_GT(PlayUntilRace(), 0);
  ASSERT_EQ(player->visits.size(), 3u);
  EXPECT_EQ(player->visits[0]["bought"], 1);
  EXPECT_EQ(player->visits[1]["bought"], 2);
  EXPECT_EQ(player->visits[1]["gemsBefore"], 350);
  EXPECT_TRUE(player->visits[2]["bought"].is_null());
  EXPECT_EQ(player->visits[2]["gemsAfter"], 50);
  EXPECT_EQ(data->gameData.UnlockChar, (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
