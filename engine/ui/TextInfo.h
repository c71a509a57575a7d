#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Color32.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Where a label's text block sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Text style flags; combine with |.
enum class FontStyle : uint8_t {
  Normal = 0,
  Bold = 1,
  Italic = 2,
  Underline = 4,
  Strikethrough = 8,
};
constexpr FontStyle operator|(FontStyle a, FontStyle b) {
  return static_cast<FontStyle>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr FontStyle operator&(FontStyle a, FontStyle b) {
  return static_cast<FontStyle>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
/// Whether style has every flag of flag.
constexpr bool HasStyle(FontStyle style, FontStyle flag) { return (style & flag) == flag; }

/// One code point of a label's text with the look the rich-text tags gave it.
struct StyledChar {
  char32_t character = 0;
  Color32 color;
  FontStyle style = FontStyle::Normal;
  float size = 36.0f;  ///< em size, canvas units
};

/// The layout of one character of a label, in the label's local space (canvas units, origin at
/// the pivot, y up).
struct TextCharacterInfo {
  char32_t character = 0;
  int index = 0;              ///< position in the text once tags are removed
  bool isVisible = false;     ///< has a quad that is drawn (not a space, shown, within the lines kept)
  bool missingGlyph = false;  ///< no font had the character; the quad is the missing box
  int lineNumber = 0;         ///< -1 for characters on lines cut off by truncation
  int vertexIndex = 0;        ///< first of its four vertices in meshInfo[0]
  float pointSize = 0.0f;     ///< em size, canvas units
  FontStyle style = FontStyle::Normal;
  Color32 color;          ///< the colour the text gave it
  float origin = 0.0f;    ///< pen position where the character starts
  float xAdvance = 0.0f;  ///< pen position after it
  float baseLine = 0.0f;
  float ascender = 0.0f;  ///< top of the line's letters at this character's size
  float descender = 0.0f;
  glm::vec2 bottomLeft{0.0f}, topLeft{0.0f}, topRight{0.0f}, bottomRight{0.0f};  ///< quad corners
  int atlasPage = -1;  ///< font atlas page of the quad
};

/// One laid-out line.
struct TextLineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;  ///< inclusive
  int characterCount = 0;
  float width = 0.0f;     ///< without trailing spaces
  float ascender = 0.0f;  ///< absolute y of the line's top letters
  float descender = 0.0f;
  float baseline = 0.0f;
  float lineHeight = 0.0f;  ///< space the line takes, line spacing included
};

/// The vertices of a label: four per character (bottom left, top left, top right, bottom
/// right), at characterInfo[i].vertexIndex. Invisible characters have zero-area quads.
struct TextMeshInfo {
  std::vector<glm::vec2> vertices;  ///< canvas units, label space
  std::vector<glm::vec2> uvs;       ///< font atlas coordinates
  std::vector<Color32> colors32;    ///< per-vertex colours, the ones edited for effects
};

/// A line through a run of underlined or struck-through characters.
struct TextDecoration {
  Rect rect;                  ///< label space
  Color32 color;              ///< of the run's first character
  bool strikethrough = true;  ///< false: underline
  int firstCharacter = 0;
  int lastCharacter = 0;
};

/// Everything a label's layout produced.
struct TextInfo {
  int characterCount = 0;
  int lineCount = 0;
  std::vector<TextCharacterInfo> characterInfo;
  std::vector<TextLineInfo> lineInfo;
  std::vector<TextMeshInfo> meshInfo;  ///< one mesh: every glyph of the label
  std::vector<TextDecoration> decorations;
  glm::vec2 textSize{0.0f};  ///< widest line and height of the lines kept
  bool wordBroken = false;   ///< a word did not fit on a line and was cut between letters
  float fontSize = 0.0f;     ///< the size used (after best fit)
};

}  // namespace engine
