/*
 * Reads one TrueType face through stb_truetype and answers in the caller's units. FromFile hands
 * the whole file's bytes to FromBytes, which builds the Font, so a font that is returned has
 * passed stb's initialisation. FindGlyph gives the index that the metric and bitmap methods take,
 * and those convert font units with Scale.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares it.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<unsigned char> bytes) {
  if (bytes.size() < 12) return nullptr;
  std::unique_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  // stb keeps a pointer into these bytes, so they must be in place before stbtt_InitFont and stay
  // unchanged afterwards.
  font->data_ = std::move(bytes);
  font->info_ = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) return nullptr;
  return font;
}

std::unique_ptr<Font> Font::FromFile(std::string name, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  return FromBytes(std::move(name), std::move(bytes));
}

int Font::FindGlyph(char32_t codepoint) const {
  if (codepoint > 0x10FFFF) return 0;
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

bool Font::IsGlyphEmpty(int glyph) const { return stbtt_IsGlyphEmpty(info_.get(), glyph) != 0; }

// With 2000 font units per em, size 20 gives 0.01, so an advance of 1000 units becomes 10.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), size); }

FontVerticalMetrics Font::VerticalMetrics(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  const float s = Scale(size);
  return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
  return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), left, right)) * Scale(size);
}

float Font::MeasureLine(std::u32string_view text, float size) const {
  float width = 0.0f;
  int previous = -1;
  for (char32_t c : text) {
    const int glyph = FindGlyph(c);
    // Index 0 is a real glyph (the missing box), so -1 marks the line start, where there is no
    // pair to kern.
    if (previous >= 0) width += Kerning(previous, glyph, size);
    width += Advance(glyph, size);
    previous = glyph;
  }
  return width;
}

GlyphBitmap Font::Rasterize(int glyph, float pixelSize) const {
  GlyphBitmap out;
  const float s = Scale(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box has y downwards: y0 = -12 and y1 = 3 give 15 rows and yoff = -12.
  stbtt_GetGlyphBitmapBox(info_.get(), glyph, s, s, &x0, &y0, &x1, &y1);
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.xoff = x0;
  out.yoff = y0;
  if (out.width <= 0 || out.height <= 0) return GlyphBitmap{};
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  stbtt_MakeGlyphBitmap(info_.get(), out.pixels.data(), out.width, out.height, out.width, s, s, glyph);
  return out;
}

}  // namespace engine
