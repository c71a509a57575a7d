/*
 * Checks the conversion of colours from HTML-style text and back to hex digits.
 */
#include <gtest/gtest.h>

#include "engine/ui/ColorUtility.h"

namespace engine {
namespace {

TEST(ColorUtilityTest, ParsesHexFormsAndNames) {
  struct Case {
    const char* text;
    glm::vec4 colour;
  };
  // A short form doubles each digit, so the 8 in #0f08 is 0x88 = 136. Without alpha digits the
  // colour is opaque, and names match in either case.
  const Case cases[] = {
      {"#ff0000", {1, 0, 0, 1}},
      {"#FF000080", {1, 0, 0, 128 / 255.0f}},
      {"#f00", {1, 0, 0, 1}},
      {"#0f08", {0, 1, 0, 136 / 255.0f}},
      {"red", {1, 0, 0, 1}},
      {"White", {1, 1, 1, 1}},
      {"grey", {0.502f, 0.502f, 0.502f, 1}},
  };
  for (const auto& c : cases) {
    // Starts outside the range of a colour, so a channel left unwritten fails.
    glm::vec4 out(-1);
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.colour[i], 1e-3f) << c.text;
  }
}

TEST(ColorUtilityTest, RejectsMalformedTextAndLeavesTheColour) {
  // Covers wrong digit counts, a missing hash and a name with extra letters.
  for (const char* bad : {"", "#", "#ff000", "#ff00000", "#gg0000", "ff0000", "reddish", "#ff0000ff00"}) {
    glm::vec4 out(0.25f);
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, out)) << bad;
    EXPECT_EQ(out, glm::vec4(0.25f));
  }
}

TEST(ColorUtilityTest, WritesRgbaHex) {
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({1, 0.5f, 0, 1}), "FF8000FF");
}

}  // namespace
}  // namespace engine
