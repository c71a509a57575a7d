/*
 * These tests pin how GameConfig reads and writes its JSON text: which keys may be missing, which
 * values are refused, and the exact key order written.
 */
#include "src/services/GameConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

TEST(GameConfigTest, ReadsTheStoredForm) {
  struct Case {
    const char* text;
    GameConfig expected;
  };
  // A missing key leaves its field at 0, and an unknown key such as "Other" is ignored. The lowest
  // int is written as -2147483647 - 1 because 2147483648 does not fit an int, so its negation
  // would not be an int either.
  const Case cases[] = {
      {"{}", {}},
      {R"({"LevelDisplayBanner":1,"LevelDisplayAdsFull":2,"DelayAdsFullAfterVideoReward":3,)"
       R"("DelayAdsFullAfterVideoRewardRemoveAds":4})",
       {1, 2, 3, 4}},
      {R"({"DelayAdsFullAfterVideoReward":-30,"Other":"x"})", {0, 0, -30, 0}},
      {R"({"LevelDisplayBanner":2147483647,"LevelDisplayAdsFull":-2147483648})",
       {2147483647, -2147483647 - 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GameConfig::FromJson(c.text), c.expected);
  }
}

TEST(GameConfigTest, RefusesTextThatIsNotTheStoredForm) {
  // Each text breaks one rule. 2147483648 is one above the largest int, 1.5 is not whole, and the
  // last text lacks its closing brace.
  for (const char* text : {"", "not json", "[]", "null", "3", R"({"LevelDisplayBanner":"3"})",
                           R"({"LevelDisplayBanner":1.5})", R"({"LevelDisplayBanner":2147483648})",
                           R"({"LevelDisplayAdsFull":null})", R"({"LevelDisplayBanner":1)"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(GameConfig::FromJson(text), std::invalid_argument);
  }
}

TEST(GameConfigTest, WritesWhatItReads) {
  const GameConfig config{5, 6, 7, 8};
  EXPECT_EQ(config.ToJson(),
            R"({"LevelDisplayBanner":5,"LevelDisplayAdsFull":6,"DelayAdsFullAfterVideoReward":7,)"
            R"("DelayAdsFullAfterVideoRewardRemoveAds":8})");
  EXPECT_EQ(GameConfig::FromJson(config.ToJson()), config);
}

TEST(GameConfigTest, ThePackedDefaultIsValid) {
  std::ifstream in(std::string(FREEZELINE_ASSETS_DIR) + "/Resources/GameConfig.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NO_THROW(GameConfig::FromJson(text.str()));
}

}  // namespace
