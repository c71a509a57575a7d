/*
 * Feeds argument lists, without a program name, to GameOptions::Parse and checks the fields it
 * fills in or the GameOptionsError it throws.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(GameOptionsTest, ReadsEveryFlag) {
  // Values come both as the next argument and after an equals sign. The equals sign inside
  // campaign_host=h belongs to the setting and stays in its value.
  const auto o = GameOptions::Parse({"--headless", "--data-dir", "/tmp/x", "--seed=42", "--frames", "90",
                                     "--log-file", "run.log", "--set", "campaign_host=h"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir.value(), "/tmp/x");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames.value(), 90);
  EXPECT_EQ(o.logFile.value(), "run.log");
  EXPECT_EQ(o.settings, std::vector<std::string>{"campaign_host=h"});
  EXPECT_FALSE(o.showPromo);
  EXPECT_EQ(GameOptions::Parse({"--show-promo", "video"}).showPromo.value(), "video");
  EXPECT_EQ(GameOptions::Parse({"--show-promo=image"}).showPromo.value(), "image");
}

TEST(GameOptionsTest, ReadsTheBalanceRunAndItsDefaults) {
  const auto defaults = GameOptions::Parse({"--balance"});
  EXPECT_TRUE(defaults.balance);
  EXPECT_EQ(defaults.levelFirst, 1);
  EXPECT_EQ(defaults.levelLast, 20);
  EXPECT_EQ(defaults.runs, 1);
  const auto o = GameOptions::Parse({"--balance", "--levels", "4-9", "--runs=12", "--seed", "3"});
  EXPECT_EQ(o.levelFirst, 4);
  EXPECT_EQ(o.levelLast, 9);
  EXPECT_EQ(o.runs, 12);
  EXPECT_EQ(o.seed, 3u);
}

TEST(GameOptionsTest, ReadsAnEditedCatalogueAndALevelToRace) {
  const auto o = GameOptions::Parse({"--catalogue", "edited/MapLevels.txt", "--level=0"});
  EXPECT_EQ(o.catalogue.value(), "edited/MapLevels.txt");
  // Level 0 is a valid choice, so "not given" has to be an empty optional and cannot be told by a
  // zero.
  EXPECT_EQ(o.level.value(), 0);
  EXPECT_FALSE(GameOptions::Parse({}).level.has_value()) << "the player's own level by default";
}

TEST(GameOptionsTest, RefusesWhatItCannotRunWith) {
  // Each row is one whole command line: unknown flags, missing values, values of the wrong kind or
  // out of range, a backward range, and frames together with seconds. A NaN needs its own refusal,
  // since it parses as a number and slips past a plain "less than" check.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},         {"--seed"},          {"--seed", "x"},       {"--frames", "0"},
      {"--seconds", "-1"}, {"--seconds", "nan"}, {"--headless=yes"},   {"--frames", "5", "--seconds", "1"},
      {"--set", "novalue"}, {"stray"},
      {"--levels", "5"},    {"--levels", "3-1"}, {"--levels", "0-4"},  {"--levels", "a-b"},
      {"--runs", "0"},      {"--balance=yes"},
      {"--catalogue"},      {"--level", "-1"},   {"--level", "two"},
      {"--show-promo", "icon"}, {"--show-promo"},
  };
  for (const auto& args : bad) {
    // Every row has at least one argument, so front() is valid here.
    SCOPED_TRACE(args.front());
    EXPECT_THROW(GameOptions::Parse(args), GameOptionsError);
  }
}

}  // namespace
