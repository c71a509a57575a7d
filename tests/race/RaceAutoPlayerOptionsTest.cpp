/*
 * Checks how the command line sets the options of the automatic player: given values are stored,
 * absent flags leave the feature off, and unknown values throw GameOptionsError.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceAutoPlayerOptionsTest, ReadsTheAutomaticPlayersFlagsAndRefusesOtherValues) {
  const auto o = GameOptions::Parse(
      {"--autoplay", "reckless", "--continue", "yes", "--reward", "double", "--races", "3", "--shop", "yes"});
  EXPECT_EQ(o.autoplay, "reckless");
  EXPECT_TRUE(o.takeContinue);
  EXPECT_TRUE(o.doubleReward);
  EXPECT_EQ(o.races, 3);
  EXPECT_TRUE(o.shop);
  // The value may also be joined to its flag with an equals sign.
  EXPECT_FALSE(GameOptions::Parse({"--shop=no"}).shop);
  const auto plain = GameOptions::Parse({});
  EXPECT_FALSE(plain.autoplay.has_value());
  EXPECT_FALSE(plain.takeContinue);
  EXPECT_FALSE(plain.doubleReward);
  EXPECT_FALSE(plain.shop);
  // One bad value per flag, parsed separately so that one refusal can't hide another; zero races
  // is refused although it is a number.
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--autoplay", "fast"},
                                                               {"--continue", "maybe"},
                                                               {"--reward", "triple"},
                                                               {"--shop", "maybe"},
                                                               {"--races", "0"}})
    EXPECT_THROW(GameOptions::Parse(bad), GameOptionsError) << bad[0] << " " << bad[1];
}

}  // namespace
