/*
 * Checks pictures held in memory: the built-in ones made by name, the trip through a PNG file, and
 * halving. Making and loading return a value that tests false on failure, so the tests assert it
 * before reading pixels. Pixels are addressed from the top left, and the round trip and the flip
 * both depend on that order.
 */
#include "engine/render/TextureImage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(RenderTextureImageTest, BuiltInTexturesExistByName) {
  for (const char* name : {"White", "Checker", "Stripes", "Laser", "Particle"}) {
    auto image = TextureImage::Procedural(name);
    ASSERT_TRUE(image) << name;
    EXPECT_FALSE(image->empty()) << name;
  }
  // Names are matched with their case, and an empty name finds nothing.
  EXPECT_FALSE(TextureImage::Procedural("checker"));
  EXPECT_FALSE(TextureImage::Procedural(""));

  const auto checker = *TextureImage::Procedural("Checker");
  // Eight pixels across changes the colour, and eight more down changes it back.
  EXPECT_NE(checker.At(0, 0), checker.At(8, 0));
  EXPECT_EQ(checker.At(0, 0), checker.At(8, 8));
  // The laser glows in the middle of its width and fades at the edges.
  const auto laser = *TextureImage::Procedural("Laser");
  EXPECT_GT(laser.At(0, laser.height() / 2).w, 200);
  EXPECT_LT(laser.At(0, 0).w, 100);
}

TEST(RenderTextureImageTest, PngRoundTripKeepsPixelsAndRowOrder) {
  tests::TempFolder folder;
  Log log;
  // Unequal sides show up swapped dimensions, and the single red corner set below shows up flipped
  // rows.
  TextureImage image(3, 2, {0, 0, 255, 255});
  image.Set(0, 0, {255, 0, 0, 255});  // top left
  const auto path = folder.Path() / "shot.png";
  ASSERT_TRUE(image.SavePng(path, log));
  auto back = TextureImage::Load(path, log);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->At(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(back->At(2, 1), glm::u8vec4(0, 0, 255, 255));

  back->FlipVertically();
  EXPECT_EQ(back->At(0, 1), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(back->At(9, 9), glm::u8vec4(0)) << "outside the picture";
}

TEST(RenderTextureImageTest, MissingOrDamagedFilesAreLoggedNotFatal) {
  tests::TempFolder folder;
  Log log;
  LogCapture capture(log);
  const auto damaged = folder.Path() / "damaged.png";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before Load reads them.
  std::ofstream(damaged) << "\x89PNG this is not a picture";
  EXPECT_FALSE(TextureImage::Load(damaged, log));
  EXPECT_FALSE(TextureImage::Load(folder.Path() / "absent.png", log));
  // One entry for each failed load, the damaged file first.
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
  EXPECT_TRUE(capture.Contains("damaged.png"));

  // Saving does not create missing folders; it reports failure.
  EXPECT_FALSE(TextureImage(2, 2).SavePng(folder.Path() / "no" / "such" / "folder.png", log));
  EXPECT_FALSE(TextureImage().SavePng(folder.Path() / "empty.png", log));
}

TEST(RenderTextureImageTest, HalfSizeHalvesEachSideAndBlendsAtEachPixelsCentre) {
  struct Case {
    int width, height, halfWidth, halfHeight;
  };
  // Odd sides round down, 5 x 3 to 2 x 1, but a side of 1 stays 1 and does not vanish.
  for (const Case& c : {Case{96, 96, 48, 48}, Case{5, 3, 2, 1}, Case{1, 7, 1, 3}, Case{1, 1, 1, 1}}) {
    const TextureImage half = TextureImage(c.width, c.height, {10, 20, 30, 40}).HalfSize();
    EXPECT_EQ(half.width(), c.halfWidth) << c.width << "x" << c.height;
    EXPECT_EQ(half.height(), c.halfHeight) << c.width << "x" << c.height;
    EXPECT_EQ(half.At(half.width() - 1, half.height() - 1), glm::u8vec4(10, 20, 30, 40)) << "one colour stays";
  }
  // Two by two: each row blended, then the rows, each blend rounded to the nearest step, halves up.
  TextureImage square(2, 2, {0, 0, 0, 0});
  square.Set(1, 0, {255, 255, 255, 255});
  square.Set(0, 1, {100, 0, 1, 255});
  square.Set(1, 1, {50, 0, 2, 255});
  // Red: the rows give 127.5, up to 128, and 75; their blend of 101.5 goes up to 102. Averaging
  // all four at once would give 101.25 and so 101, which is how this pixel tells the two methods
  // apart.
  EXPECT_EQ(square.HalfSize().At(0, 0), glm::u8vec4(102, 64, 65, 192));
  // Three across to one: the middle pixel's centre is the new one's.
  TextureImage row(3, 1, {0, 0, 0, 255});
  row.Set(1, 0, {200, 100, 50, 255});
  // The new centre maps to 0.5 x 3 = 1.5, the centre of old pixel 1, so the black neighbours add
  // nothing.
  EXPECT_EQ(row.HalfSize().At(0, 0), glm::u8vec4(200, 100, 50, 255));
  EXPECT_TRUE(TextureImage().HalfSize().empty());
}

}  // namespace
}  // namespace engine
