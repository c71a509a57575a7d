/*
 * Checks that the atlas rasterises glyphs into square pages on demand and hands back where each
 * one lies. The tests ask for glyphs of one real font and inspect the returned entries, their UVs
 * and the page pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
  // Declared before font, which is looked up in it during initialisation.
  FontLibrary fonts{std::filesystem::path(FREEZELINE_ASSETS_DIR) / "fonts"};
  const Font& font = *fonts.Get("DejaVuSans");
};

TEST_F(FontAtlasTest, PacksEachGlyphOncePerSizeWithItsPixels) {
  FontAtlas atlas(256);
  const AtlasGlyph& a = atlas.Glyph(font, 0, font.FindGlyph(U'A'), 32);
  ASSERT_EQ(a.page, 0);
  // The same address shows that the entry was cached and not packed again.
  EXPECT_EQ(&atlas.Glyph(font, 0, font.FindGlyph(U'A'), 32), &a);
  EXPECT_EQ(atlas.glyphCount(), 1u);
  // Another pixel size is another key, so the glyph is packed a second time.
  atlas.Glyph(font, 0, font.FindGlyph(U'A'), 33);
  EXPECT_EQ(atlas.glyphCount(), 2u);
  // The rectangle the UVs name holds the glyph's coverage; outside it the page is clear.
  const auto& page = atlas.pages()[0];
  // UVs are fractions of the page side; times 256 and rounded they give pixels.
  const int x0 = static_cast<int>(a.uvMin.x * 256 + 0.5f), y0 = static_cast<int>(a.uvMin.y * 256 + 0.5f);
  EXPECT_EQ(static_cast<int>(a.uvMax.x * 256 + 0.5f) - x0, a.width);
  int inked = 0;
  for (int y = y0; y < y0 + a.height; ++y)
    for (int x = x0; x < x0 + a.width; ++x) inked += page.pixels[static_cast<size_t>(y * 256 + x)] > 0;
  EXPECT_GT(inked, a.width * a.height / 4);
  // The page's first pixel stays clear, so the glyph's ink doesn't start in the very corner.
  EXPECT_EQ(page.pixels[0], 0);
  EXPECT_GT(page.version, 0u);
}

TEST_F(FontAtlasTest, StartsANewPageWhenOneIsFull) {
  FontAtlas small(64);
  for (char32_t c = U'A'; c <= U'Z'; ++c) small.Glyph(font, 0, font.FindGlyph(c), 30);
  EXPECT_GT(small.pages().size(), 1u);
  for (const auto& page : small.pages()) EXPECT_EQ(page.pixels.size(), 64u * 64u);
  EXPECT_EQ(small.Glyph(font, 0, font.FindGlyph(U' '), 30).page, -1);    // nothing to draw
  EXPECT_EQ(small.Glyph(font, 0, font.FindGlyph(U'W'), 5000).page, -1);  // clamped to 256: too big for 64
}

}  // namespace
}  // namespace engine
