#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

/// Heights of a font at one size, in the units the size is given in; y up from the baseline.
struct FontVerticalMetrics {
  float ascent = 0.0f;   ///< top of the tallest letters above the baseline
  float descent = 0.0f;  ///< bottom of the deepest letters, below the baseline (negative)
  float lineGap = 0.0f;  ///< extra space the font asks for between lines
  /// Baseline to baseline distance of plain lines.
  float lineHeight() const { return ascent - descent + lineGap; }
};

/// A glyph's coverage bitmap: one byte per pixel, rows top first.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int xoff = 0;  ///< left edge of the bitmap right of the pen, pixels
  int yoff = 0;  ///< top edge of the bitmap below the baseline (negative: above), pixels
  std::vector<unsigned char> pixels;
};

/// One TrueType face, read with stb_truetype. Sizes are em sizes: the size of a font is the
/// height of its em square in whatever units the caller lays out in (canvas units or pixels).
class Font {
public:
  ~Font();  ///< frees the font's bytes
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// A face from the bytes of a .ttf file; nullptr when they are not a font.
  static std::unique_ptr<Font> FromBytes(std::string name, std::vector<unsigned char> bytes);
  /// A face from a file; nullptr when it is missing or not a font.
  static std::unique_ptr<Font> FromFile(std::string name, const std::filesystem::path& path);

  /// The name the font was loaded under.
  const std::string& name() const { return name_; }
  /// The glyph of a code point, or 0 (the font's "missing" box) when the font has none.
  int FindGlyph(char32_t codepoint) const;
  /// Whether the glyph draws nothing (a space).
  bool IsGlyphEmpty(int glyph) const;
  /// Ascent, descent and line gap at a size.
  FontVerticalMetrics VerticalMetrics(float size) const;
  /// How far the pen moves after the glyph.
  float Advance(int glyph, float size) const;
  /// Extra pen movement between two glyphs (negative pulls them together).
  float Kerning(int left, int right, float size) const;
  /// Width of one line of text, with kerning; glyphs the font lacks count as its missing box.
  float MeasureLine(std::u32string_view text, float size) const;
  /// The coverage bitmap of a glyph at an em size in pixels.
  GlyphBitmap Rasterize(int glyph, float pixelSize) const;

private:
  Font() = default;
  float Scale(float size) const;

  std::string name_;
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace engine
