// The text contrast the screenshot checks use, on small pictures whose figures are known: the
// guidelines' ratio between a text's colour and its ground, whether the text's colour is given or
// found in the pixels, with soft glyph edges left out and a busy ground counting against the text.

#include <gtest/gtest.h>

#include "engine/render/TextureImage.h"
#include "tests/support/PictureMeasures.h"
#include "tests/support/ScreenLook.h"

namespace {

constexpr int kWidth = 80, kHeight = 60;
// The "text": three strokes of 3 x 20 pixels in the top half of the picture.
constexpr int kTop = 6, kBottom = 26;

glm::u8vec4 Grey(int v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255}; }

// Ground with every third column in busy (when given), strokes of text with a one-pixel ring
// halfway between text and ground, as a renderer's smoothing draws it.
engine::TextureImage Picture(int ground, int text, int busy) {
  engine::TextureImage picture(kWidth, kHeight, Grey(ground));
  if (busy >= 0)
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; x += 3) picture.Set(x, y, Grey(busy));
  for (int stroke = 0; stroke < 3; ++stroke) {
    const int left = 20 + stroke * 14;
    for (int y = kTop - 1; y <= kBottom; ++y)
      for (int x = left - 1; x <= left + 3; ++x) picture.Set(x, y, Grey((ground + text) / 2));
    for (int y = kTop; y < kBottom; ++y)
      for (int x = left; x < left + 3; ++x) picture.Set(x, y, Grey(text));
  }
  return picture;
}

TEST(TextContrastMeasureTest, GivesTheGuidelinesRatioWhetherTheTextColourIsGivenOrFoundInThePixels) {
  struct Case {
    const char* what;
    int ground, text, busy;  // grey levels 0..255; busy -1: a plain ground
    double contrast;         // the ratio the guidelines give for the two colours
  };
  const Case cases[] = {
      {"white on black", 0, 255, -1, 21.0},
      {"black on white", 255, 0, -1, 21.0},
      {"#767676 on white, just readable", 255, 0x76, -1, 4.54},
      {"#777777 on white, just too faint", 255, 0x77, -1, 4.48},
      // A third of the ground as light as #d0d0d0: the text reads only as well as against that.
      {"white on black with light stripes", 0, 255, 0xd0, 1.54},
  };
  // The text's part of the picture: its top 30 rows (rows counted from the bottom on screen).
  const testing_support::PixelBox box{0, 0, kWidth, 30};
  const testing_support::PictureRegion region{0.0f, 0.0f, 1.0f, 0.5f};
  const screen_look::Rect onScreen{{0.0f, kHeight - 30.0f}, {kWidth, kHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto picture = Picture(c.ground, c.text, c.busy);
    const glm::vec3 text(static_cast<float>(c.text));
    EXPECT_NEAR(testing_support::TextContrast(picture, box, text), c.contrast, 0.01);
    EXPECT_NEAR(testing_support::TextContrast(picture, region), c.contrast, 0.01);
    EXPECT_NEAR(screen_look::TextContrast(picture, onScreen, text), c.contrast, 0.01);
  }
}

}  // namespace
