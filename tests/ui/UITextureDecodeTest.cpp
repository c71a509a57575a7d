/*
 * Checks that UITexture takes its picture from encoded bytes or raw pixels, and that refused input
 * leaves the old picture in place. Good pictures are encoded in memory; bad ones are cut short,
 * are not pictures at all, or merely declare a size. A new texture has version 1 and an accepted
 * swap raises it, so an unchanged version shows that nothing was replaced.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UITexture.h"

namespace engine {
namespace {

// stb may deliver one picture in several chunks, so each is added to the end of the vector that
// context points to.
void Append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<uint8_t>*>(context);
  out.insert(out.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A picture of one colour, encoded by stb's own writer.
std::vector<uint8_t> Encoded(bool jpeg, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
  std::vector<uint8_t> out;
  // The last argument differs in meaning: 95 is the JPEG quality, while the PNG writer takes the
  // bytes per row, width * 3 because the rows have no padding.
  if (jpeg)
    stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), 95);
  else
    stbi_write_png_to_func(Append, &out, width, height, 3, rgb.data(), width * 3);
  return out;
}

// A PNG whose header declares width x height and holds no real picture data.
std::vector<uint8_t> DeclaredPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores numbers with the highest byte first: 100000 is 0x000186A0, so the inner loop
  // appends 00, 01, 86, A0.
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then a CRC
  png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return png;
}

TEST(UITextureDecodeTest, PngAndJpegBytesBecomeThePictureAtTheirOwnSize) {
  struct Case {
    bool jpeg;
    int width, height;
  };
  for (const Case c : {Case{false, 30, 20}, Case{true, 64, 32}}) {
    SCOPED_TRACE(c.jpeg ? "jpeg" : "png");
    UITexture texture(2, 2);
    ASSERT_TRUE(texture.LoadImage(Encoded(c.jpeg, c.width, c.height, 200, 40, 120)));
    EXPECT_EQ(texture.width(), c.width);
    EXPECT_EQ(texture.height(), c.height);
    ASSERT_EQ(texture.pixels().size(), static_cast<size_t>(c.width * c.height * 4));
    // JPEG is lossy, so a channel may be off by up to 6; PNG has to match exactly.
    const int tolerance = c.jpeg ? 6 : 0;
    EXPECT_NEAR(texture.pixels()[0], 200, tolerance);
    EXPECT_NEAR(texture.pixels()[1], 40, tolerance);
    EXPECT_NEAR(texture.pixels()[2], 120, tolerance);
    // The encoded picture has three channels, so loading has to fill in an opaque alpha.
    EXPECT_EQ(texture.pixels()[3], 255);
  }
}

TEST(UITextureDecodeTest, DamagedOrAbsurdPicturesAreRefusedWithAReasonAndChangeNothing) {
  const auto good = Encoded(false, 16, 16, 10, 200, 10);
  const std::string text = "hello, this is not a picture";
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  // 10000 x 2 is just 20000 pixels, so that case can only be refused for its long side, not for
  // its area.
  const Case cases[] = {
      {"truncated PNG", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
       "damaged picture"},
      {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a PNG or JPEG picture"},
      {"zero bytes", {}, "no bytes"},
      {"huge declared size", DeclaredPng(100000, 100000), "declared size 100000 x 100000 is too large"},
      {"large declared size", DeclaredPng(9000, 9000), "declared size 9000 x 9000 is too large"},
      {"one side too long", DeclaredPng(10000, 2), "declared size 10000 x 2 is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UITexture texture(3, 3);
    std::string reason;
    EXPECT_FALSE(texture.LoadImage(c.bytes, &reason));
    // Compares the beginning only, so a reason may go on with further detail.
    EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.version(), 1u);
  }
}

TEST(UITextureDecodeTest, SwappedPixelsReplaceThePictureAndGiveTheOldBufferBack) {
  UITexture texture(2, 2);
  std::vector<uint8_t> frame(4 * 3 * 4, 7);
  ASSERT_TRUE(texture.SwapPixels(4, 3, frame));
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.pixels()[0], 7);
  EXPECT_EQ(frame.size(), 2u * 2u * 4u) << "the old white pixels come back for reuse";
  EXPECT_EQ(texture.version(), 2u);
  // A 4 x 3 picture needs 4 * 3 * 4 = 48 bytes; five are refused and the version stays at 2.
  std::vector<uint8_t> wrong(5, 0);
  EXPECT_FALSE(texture.SwapPixels(4, 3, wrong));
  EXPECT_EQ(texture.version(), 2u);
}

}  // namespace
}  // namespace engine
