/*
 * Rasterises glyphs on demand and packs their coverage into square pages. Glyph answers repeats
 * from its map; a new glyph is rasterised, given a spot by Place, copied in row by row and
 * recorded, and the page's version rises. Place fills shelves left to right on the last page and
 * does not return to earlier ones.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

FontAtlas::FontAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}

const AtlasGlyph& FontAtlas::Glyph(const Font& font, int fontId, int glyph, int pixelSize) {
  // Clamped before the key is built, so sizes 256 and 300 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_tuple(fontId, glyph, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  AtlasGlyph entry;
  const GlyphBitmap bitmap = font.Rasterize(glyph, static_cast<float>(pixelSize));
  int page = 0, x = 0, y = 0;
  if (bitmap.width > 0 && Place(bitmap.width, bitmap.height, page, x, y)) {
    Page& p = pages_[static_cast<size_t>(page)];
    for (int row = 0; row < bitmap.height; ++row)
      std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                  p.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * p.width + x);
    ++p.version;
    const float size = static_cast<float>(pageSize_);
    entry = {page,
             bitmap.width,
             bitmap.height,
             bitmap.xoff,
             bitmap.yoff,
             glm::vec2(static_cast<float>(x), static_cast<float>(y)) / size,
             glm::vec2(static_cast<float>(x + bitmap.width), static_cast<float>(y + bitmap.height)) / size};
  }
  // Glyphs without a spot are stored too, with page -1, so they are not rasterised again. Map
  // nodes do not move, so the returned reference survives later insertions.
  return glyphs_.emplace(key, entry).first->second;
}

bool FontAtlas::Place(int width, int height, int& page, int& x, int& y) {
  constexpr int kPad = 1;
  if (width + 2 * kPad > pageSize_ || height + 2 * kPad > pageSize_) return false;
  // On a 64-pixel page, 20x10 glyphs land at x = 1, 22 and 43; the fourth would pass the edge and
  // starts a shelf at y = 1 + 10 + 1 = 12.
  if (pages_.empty() || cursor_.x + width + kPad > pageSize_) {
    cursor_.x = kPad;
    cursor_.y += cursor_.shelfHeight + kPad;
    cursor_.shelfHeight = 0;
  }
  if (pages_.empty() || cursor_.y + height + kPad > pageSize_) {
    pages_.push_back(
        Page{pageSize_, pageSize_,
             std::vector<uint8_t>(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_), 0), 0});
    cursor_ = Cursor{};
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = cursor_.x;
  y = cursor_.y;
  cursor_.x += width + kPad;
  cursor_.shelfHeight = std::max(cursor_.shelfHeight, height);
  return true;
}

}  // namespace engine
