/*
 * Plays the game headless through GameRunner and checks its JSON report and its save file against
 * each other. The fixture plays a careful two-race run twice before its tests, which then only
 * read the stored results and so can run in any order. Most checks tie the end of one step to the
 * start of the next, so a value lost between scenes shows where it was lost. A separate test plays
 * one reckless race to follow the way out of a loss.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "src/candy/GameCandyController.h"
#include "src/candy/UIGameCandyController.h"
#include "src/state/DataController.h"
#include "src/state/SaveFileStore.h"
#include "src/state/SceneIndex.h"
#include "tests/support/TempFolder.h"

namespace {

using json = nlohmann::ordered_json;

// Seed 1 wins the first race with the careful player, so the run takes the whole loop.
constexpr uint64_t kSeed = 1;

/// One headless run of the whole loop from a fresh data folder: what it reported and saved.
struct PlayThrough {
  // Each run has a folder of its own, so the second cannot start from the first one's save.
  engine::tests::TempFolder folder;
  json report;
  std::optional<GameData> saved;
  // Stays -1 until Run returns, so a run that was not played cannot pass for a clean exit.
  int exitCode = -1;

  // Must run before the other fields are read. The results come back from disk, not from the
  // runner, so the written files themselves are tested; json::parse throws if the report is absent
  // or malformed.
  void Play() {
    GameOptions options;
    options.headless = true;
    options.dataDir = (folder.Path() / "data").string();
    options.report = (folder.Path() / "report.json").string();
    options.autoplay = "careful";
    options.doubleReward = true;
    options.shop = true;
    options.races = 2;
    options.seed = kSeed;
    {
      // The block destroys the runner before its files are read, so whatever it still does on the
      // way out is done by then.
      GameRunner runner(options);
      exitCode = runner.Run();
    }
    std::ifstream in(*options.report);
    report = json::parse(in);
    engine::Log log;
    saved = SaveFileStore(folder.Path() / "data", log).Load();
  }
};

/// The run boot -> race won -> double reward -> candy won -> home -> buy -> race, played twice
/// with one seed; the tests share both runs, since each takes thousands of frames.
class HeadlessPlayThroughTest : public ::testing::Test {
protected:
  // Both runs share one process, one after the other, so state left behind by the first would also
  // show as a difference between the reports.
  static void SetUpTestSuite() {
    first = new PlayThrough();
    second = new PlayThrough();
    first->Play();
    second->Play();
  }
  static void TearDownTestSuite() {
    delete first;
    delete second;
    first = second = nullptr;
  }

  // Through a const reference operator[] cannot add a missing key, so a key must exist before it
  // is read here.
  static const json& Report() { return first->report; }
  static const json& Races() { return Report()["races"]; }
  static const json& Candy() { return Report()["candy"]; }
  static const json& Visits() { return Report()["homeVisits"]; }

  // Pointers, so that the runs are made and destroyed with the suite and not during static
  // initialisation and exit.
  static PlayThrough* first;
  static PlayThrough* second;
};

PlayThrough* HeadlessPlayThroughTest::first = nullptr;
PlayThrough* HeadlessPlayThroughTest::second = nullptr;

TEST_F(HeadlessPlayThroughTest, GoesFromBootThroughRaceCandyAndHomeToTheNextRaceAndStopsAfterTwoRaces) {
  ASSERT_EQ(first->exitCode, 0);
  std::vector<int> scenes;
  for (const auto& scene : Report()["scenes"]) scenes.push_back(scene["index"].get<int>());
  const auto index = [](SceneIndex s) { return static_cast<int>(s); };
  const std::vector<int> loop = {index(SceneIndex::Boot), index(SceneIndex::Race), index(SceneIndex::Candy),
                                 index(SceneIndex::Home), index(SceneIndex::Race)};
  // Guards the begin() + 5 below, which would run past the end of a shorter list.
  ASSERT_GE(scenes.size(), loop.size());
  EXPECT_EQ(std::vector<int>(scenes.begin(), scenes.begin() + 5), loop);
  // The second race's exit opens one more scene at most, and the run ends on its first frame.
  EXPECT_LE(scenes.size(), loop.size() + 1);
  // Candy and home lie between the two races, so two races leave one entry of each.
  ASSERT_EQ(Races().size(), 2u);
  EXPECT_EQ(Candy().size(), 1u);
  EXPECT_EQ(Visits().size(), 1u);
}

TEST_F(HeadlessPlayThroughTest, ReportFollowsGemsLevelAndOwnedCharactersThroughEachStep) {
  ASSERT_EQ(Races().size(), 2u);
  ASSERT_EQ(Candy().size(), 1u);
  ASSERT_EQ(Visits().size(), 1u);
  const json& race = Races()[0];
  EXPECT_EQ(race["outcome"], "win");
  EXPECT_EQ(race["levelBefore"], 1);
  EXPECT_EQ(race["levelAfter"], 2);
  EXPECT_EQ(race["gemsBefore"], 0);
  const int doubled = race["gemsAfter"].get<int>() - race["gemsBefore"].get<int>();
  // Zero is even too: without this check a race that paid nothing would pass the next one.
  EXPECT_GT(doubled, 0);
  EXPECT_EQ(doubled % 2, 0) << "the double reward pays twice the race's gems";
  // Level 1 pays 110 gems, plus half for first place, 30 % for second, 20 % for third.
  EXPECT_EQ(race["levelId"], 1);
  const int place = race["place"].get<int>();
  // Indexed by place; the range check below keeps other places out of the array and gives them no
  // bonus. First place makes 2 * (110 + 55) = 330 gems, second 286, third 264, any other 220.
  const int bonus[] = {0, 55, 33, 22};
  EXPECT_EQ(doubled, 2 * (110 + (place >= 1 && place <= 3 ? bonus[place] : 0))) << "place " << place;

  const json& candy = Candy()[0];
  EXPECT_EQ(candy["outcome"], "win");
  EXPECT_EQ(candy["button"], "x2Candy");
  EXPECT_TRUE(candy["shape"].get<int>() >= 0 && candy["shape"].get<int>() < 4);
  EXPECT_EQ(candy["gemsBefore"], race["gemsAfter"]);
  EXPECT_EQ(candy["gemsAfter"].get<int>(),
            candy["gemsBefore"].get<int>() + 200);

  const json& visit = Visits()[0];
  EXPECT_EQ(visit["gemsBefore"], candy["gemsAfter"]);
  EXPECT_EQ(visit["level"], race["levelAfter"]);
  EXPECT_EQ(visit["exp"], race["expAfter"]);
  EXPECT_EQ(visit["currentChar"], 0);
  EXPECT_EQ(visit["owned"], json::array({0}));
  EXPECT_EQ(visit["bought"], 1);
  // After a first place the chain is 330 + 200 = 530 gems, less 300 leaves 230. Even the lowest
  // win, 220 + 200 = 420, covers the price, so the purchase does not depend on the place.
  EXPECT_EQ(visit["gemsAfter"].get<int>(), visit["gemsBefore"].get<int>() - 300);  // the price of a character
  // Buying also selects the character: the current one moves from 0 to 1 in the same visit.
  EXPECT_EQ(visit["currentCharAfter"], 1);
  EXPECT_EQ(visit["ownedAfter"], json::array({0, 1}));

  const json& next = Races()[1];
  EXPECT_EQ(next["gemsBefore"], visit["gemsAfter"]);
  EXPECT_EQ(next["levelBefore"], visit["level"]);
  // The first win raised the level to 2, so the second race has to be run on level 2.
  EXPECT_EQ(next["levelId"], visit["level"]);
}

TEST_F(HeadlessPlayThroughTest, SaveFileAtTheEndHoldsWhatTheReportEndsWith) {
  ASSERT_TRUE(first->saved.has_value());
  ASSERT_EQ(Races().size(), 2u);
  ASSERT_EQ(Visits().size(), 1u);
  const GameData& saved = *first->saved;
  const json& last = Races()[1];
  // The second race's outcome is not fixed by this test, so the save is compared with the report
  // and not with constants.
  EXPECT_EQ(saved.Gem, last["gemsAfter"].get<int>());
  EXPECT_EQ(saved.Level, last["levelAfter"].get<int>());
  EXPECT_EQ(saved.CurrentEXP, last["expAfter"].get<int>());
  EXPECT_EQ(saved.UnlockChar, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(saved.CurrentChar, 1);
  const json& gameData = Report()["gameData"];
  EXPECT_EQ(gameData["Gem"], saved.Gem);
  EXPECT_EQ(gameData["Level"], saved.Level);
  EXPECT_EQ(gameData["UnlockChar"], json(saved.UnlockChar));
}

TEST_F(HeadlessPlayThroughTest, CandyIsCarvedInHoldsThatNeverReachTheCrack) {
  ASSERT_EQ(Candy().size(), 1u);
  const json& candy = Candy()[0];
  EXPECT_GT(candy["holds"].get<int>(), 1);
  // Rules out a time left at zero, which would slip under the limit below.
  EXPECT_GT(candy["longestHold"].get<double>(), 0.0);
  EXPECT_LT(candy["longestHold"].get<double>(), 1.8);  // a longer hold cracks the candy
  EXPECT_LT(candy["time"].get<double>(), 30.0);
}

TEST_F(HeadlessPlayThroughTest, TheSameSeedGivesTheSameReportAndItLeavesOutTheDeviceClock) {
  // The dumps are compared as text and ordered_json keeps the order of keys, so a changed order
  // fails as well.
  EXPECT_EQ(first->report.dump(), second->report.dump());
  EXPECT_FALSE(Report()["gameData"].contains("SaveTime"));
  // Shows that gameData is filled, so the missing SaveTime is not just an empty object.
  EXPECT_TRUE(Report()["gameData"].contains("Gem"));
  // The save file keeps its stamp.
  ASSERT_TRUE(first->saved.has_value());
  EXPECT_GT(first->saved->SaveTime, 0.0);
}

TEST(HeadlessLostRaceTest, ALostRaceIsLeftThroughReplayAndEndsTheRunOnceTheNextRaceOpens) {
  engine::tests::TempFolder folder;
  GameOptions options;
  options.headless = true;
  options.dataDir = (folder.Path() / "data").string();
  options.autoplay = "reckless";
  options.races = 1;
  // The seed of the won run; here the reckless player loses with it.
  options.seed = kSeed;
  options.keepRecord = true;
  GameRunner runner(options);
  ASSERT_EQ(runner.Run(), 0);
  // No report path is set, so the record is taken from the runner, which has to be alive still.
  const json report = runner.Report().ToJson();
  ASSERT_EQ(report["races"].size(), 1u);
  const json& race = report["races"][0];
  EXPECT_EQ(race["outcome"], "lose");
  EXPECT_EQ(race["levelAfter"], race["levelBefore"]);
  EXPECT_EQ(race["gemsAfter"], race["gemsBefore"]);
  std::vector<int> scenes;
  for (const auto& scene : report["scenes"]) scenes.push_back(scene["index"].get<int>());
  const int kRace = static_cast<int>(SceneIndex::Race);
  // Replay opens the race scene again without candy or home between. The run ends there, so two
  // race scenes stand against one reported race.
  EXPECT_EQ(scenes, (std::vector<int>{static_cast<int>(SceneIndex::Boot), kRace, kRace}));
  EXPECT_EQ(report["candy"], json::array());
  EXPECT_EQ(report["homeVisits"], json::array());
}

}  // namespace
