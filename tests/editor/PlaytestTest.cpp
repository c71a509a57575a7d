// The editor's playtest: the game binary races the edited catalogue in the background, once per
// seed, and the figures are the balance report's.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/editor/Playtest.h"
#include "src/state/MapCatalogue.h"
#include "tests/support/WindowProcess.h"

namespace {

// Hands over the whole parsed catalogue and picks level 1 from it by ID. The seed count sets how
// many races are run.
Playtest::Options LevelOne(int seeds) {
  Playtest::Options options;
  options.gameBinary = FREEZELINE_GAME_BINARY;
  options.catalogue =
      MapCatalogue::Parse(testing_support::ReadFile(std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt"));
  options.levelId = 1;
  options.seeds = seeds;
  return options;
}

TEST(PlaytestTest, RacesOncePerSeedInTheBackgroundAndCountsLikeTheBalanceReport) {
  Playtest playtest;
  playtest.Start(LevelOne(3));
  // Start leaves the races to the background, so the figures are complete only once Wait has
  // returned.
  playtest.Wait();
  EXPECT_FALSE(playtest.Running());
  EXPECT_EQ(playtest.Error(), "");
  EXPECT_FLOAT_EQ(playtest.Progress(), 1.0f);
  const auto figures = playtest.Figures();
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->races, 3);
  EXPECT_EQ(figures->timeOut, 63) << "level 1's time limit";
  // Each race has 39 computer racers, so three races count 117.
  EXPECT_EQ(figures->computerRacers, 3 * 39);
  // rfind with position 0 can match at the very start alone, which makes this a test for the
  // prefix.
  EXPECT_EQ(figures->Line(1).rfind("level 1: races 3, win rate ", 0), 0u) << figures->Line(1);
}

TEST(PlaytestTest, StoppingEndsTheRaceInHandAndKeepsWhatWasRun) {
  Playtest playtest;
  // Far more races than fit into the 200 ms below, so the stop comes while work remains and
  // progress stays under 1.
  playtest.Start(LevelOne(200));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  playtest.Stop();
  EXPECT_FALSE(playtest.Running());
  EXPECT_LT(playtest.Progress(), 1.0f);
  EXPECT_EQ(playtest.Error(), "") << "a stop is not a failure";
}

TEST(PlaytestTest, AGameThatCannotRunIsSaid) {
  Playtest::Options options = LevelOne(2);
  options.gameBinary = "/nonexistent/freezeline";
  Playtest playtest;
  playtest.Start(options);
  playtest.Wait();
  EXPECT_NE(playtest.Error().find("cannot start the game /nonexistent/freezeline"), std::string::npos)
      << playtest.Error();
  // No race was run, so there is no result at all rather than one full of zeros.
  EXPECT_FALSE(playtest.Figures());

  options.gameBinary = FREEZELINE_GAME_BINARY;
  options.levelId = 1;
  options.catalogue.clear();  // the game refuses an empty catalogue before it races
  // Reuses the same object after a failure: the second run must replace the first error with its
  // own.
  playtest.Start(options);
  playtest.Wait();
  EXPECT_NE(playtest.Error().find("ended with exit code 2"), std::string::npos) << playtest.Error();
}

}  // namespace
