#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/TextInfo.h"

namespace engine {

class FontLibrary;

/// What a label asks of the layout besides its characters.
struct TextLayoutSettings {
  std::string font;  ///< font name in the library
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;            ///< multiplies the font's line height
  bool wrap = true;                    ///< break lines wider than the rectangle
  bool truncate = false;               ///< drop lines that do not fit the rectangle's height
  Rect rect;                           ///< label space, canvas units
  float pixelsPerUnit = 1.0f;          ///< screen pixels per canvas unit; glyphs are rasterised
                                       ///< at em size x this, for sharp text
  int maxVisibleCharacters = INT_MAX;  ///< characters from this index on are laid out, not shown
  bool rasterize = true;               ///< false: measure only (no quads, no atlas work)
};

/// Lays out styled characters in a rectangle: glyphs from the library (with fallbacks), kerning
/// between neighbours of one face and size, lines broken at spaces (a word longer than a line is
/// cut between letters) and at line feeds, each line aligned on its own, the block aligned
/// vertically. A line is as tall as its largest letters need (ascent - descent + gap) times the
/// line spacing; the first line's top touches the block's top.
class TextLayout {
public:
  static TextInfo Build(FontLibrary& fonts, const std::vector<StyledChar>& chars,
                        const TextLayoutSettings& settings);
};

}  // namespace engine
