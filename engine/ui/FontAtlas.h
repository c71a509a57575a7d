#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

class Font;

/// Where one rasterised glyph sits in the atlas.
struct AtlasGlyph {
  int page = -1;  ///< atlas page, or -1 for a glyph that draws nothing
  int width = 0;  ///< bitmap size, pixels
  int height = 0;
  int xoff = 0;           ///< bitmap's left edge right of the pen, pixels
  int yoff = 0;           ///< bitmap's top edge below the baseline, pixels
  glm::vec2 uvMin{0.0f};  ///< top-left texel corner, 0..1 of the page
  glm::vec2 uvMax{0.0f};  ///< bottom-right texel corner
};

/// Glyph bitmaps of every font and size the UI has shown, packed in square pages of one byte
/// (coverage) per pixel, rows top first. The renderer uploads a page when its version changes.
/// Glyphs are packed in shelves with a pixel of padding; a full page starts the next one.
class FontAtlas {
public:
  struct Page {
    int width = 0;                ///< pixels
    int height = 0;               ///< pixels
    std::vector<uint8_t> pixels;  ///< width x height coverage bytes, top row first
    uint64_t version = 0;         ///< grows when pixels change
  };

  static constexpr int kMaxPixelSize = 256;  ///< larger text is drawn from glyphs of this size

  /// An empty atlas of square pages, pageSize pixels a side (at least 64).
  explicit FontAtlas(int pageSize = 1024);

  /// The glyph of a font at an em size in pixels (clamped to 1..kMaxPixelSize), rasterised and
  /// packed on first use.
  const AtlasGlyph& Glyph(const Font& font, int fontId, int glyph, int pixelSize);
  /// Every page so far; UIDrawItem::texture.atlasPage indexes it.
  const std::vector<Page>& pages() const { return pages_; }
  /// Pixels along each side of a page.
  int pageSize() const { return pageSize_; }
  /// Glyphs (of every font and size) rasterised so far.
  size_t glyphCount() const { return glyphs_.size(); }

private:
  bool Place(int width, int height, int& page, int& x, int& y);

  struct Cursor {
    int x = 1;
    int y = 1;
    int shelfHeight = 0;
  };
  int pageSize_;
  std::map<std::tuple<int, int, int>, AtlasGlyph> glyphs_;  // (font, glyph, pixel size)
  std::vector<Page> pages_;
  Cursor cursor_;
};

}  // namespace engine
