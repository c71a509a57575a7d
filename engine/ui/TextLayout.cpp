/*
 * Turns styled characters into positioned lines, glyph quads and underline or strikethrough
 * rectangles. Four passes run in a fixed order over arrays indexed by character: measuring,
 * breaking into lines, placing the lines, then decorating. Each pass needs what the one before it
 * left behind; line widths, for example, come from the measured advances, and decorations from the
 * placed pen positions. Every character keeps its slot in the results, drawn or not, so an index
 * into the input is valid in the output too.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

constexpr float kItalicSlant = 0.2f;      // run of the italic shear per unit of height
constexpr float kStrikeHeight = 0.28f;    // em above the baseline, about half the x-height
constexpr float kUnderlineDepth = -0.1f;  // em below the baseline
constexpr float kLineThickness = 0.06f;   // em
constexpr float kFitSlack = 0.01f;        // canvas units forgiven when testing the rectangle

// The no-break space U+00A0 is not listed, so it gives a line no place to break and counts towards
// the line's width even at its end.
bool IsBreakingSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || c == 0x200B || c == 0xFEFF; }

// One per input character, at the same index. A character that Measure skips keeps the defaults
// here: no advance, no kerning and no quad.
struct Measured {
  ResolvedGlyph glyph;
  FontVerticalMetrics metrics;
  float advance = 0.0f;
  float kernBefore = 0.0f;  // pen change between the previous character and this one
  bool lineFeed = false;
  bool space = false;
  bool drawable = false;
};

// A half-open range of characters that still includes its line feed and trailing spaces; width
// leaves those out. The floats stay zero until MeasureLine fills them. Descent is negative below
// the baseline, so ascent minus descent is the height of the letters.
struct Line {
  int begin = 0;
  int end = 0;  // exclusive
  float ascent = 0.0f, descent = 0.0f, height = 0.0f, width = 0.0f;
};

// Holds references to the characters and settings, which must outlive Run. Run moves the result
// out, so a Builder serves one layout.
class Builder {
public:
  Builder(FontLibrary& fonts, const std::vector<StyledChar>& chars, const TextLayoutSettings& settings)
      : fonts_(fonts), chars_(chars), s_(settings) {}

  // The mesh gets four vertices per character up front, which lets vertexIndex be 4 * i and leaves
  // a zero-area quad wherever none is written. Empty input gives no lines but still one, empty,
  // mesh.
  TextInfo Run() {
    const int n = static_cast<int>(chars_.size());
    info_.characterCount = n;
    info_.characterInfo.resize(chars_.size());
    info_.meshInfo.resize(1);
    info_.meshInfo[0].vertices.assign(chars_.size() * 4, glm::vec2(0.0f));
    info_.meshInfo[0].uvs.assign(chars_.size() * 4, glm::vec2(0.0f));
    info_.meshInfo[0].colors32.resize(chars_.size() * 4);
    Measure();
    BreakLines();
    PlaceLines();
    Decorate();
    return std::move(info_);
  }

private:
  // Kerning is dropped at a line's start because the previous character sits on another line.
  // BreakLines and MeasureLine both add up these steps, so they agree on widths.
  float Step(int i, int lineBegin) const {
    return (i == lineBegin ? 0.0f : m_[i].kernBefore) + m_[i].advance;
  }

  void Measure() {
    m_.resize(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
      const StyledChar& c = chars_[i];
      Measured& m = m_[i];
      const Font* face = fonts_.Face(s_.font, HasStyle(c.style, FontStyle::Bold));
      if (!face) face = fonts_.Get(FontLibrary::kDefaultFont);
      if (!face) continue;
      m.metrics = face->VerticalMetrics(c.size);
      m.lineFeed = c.character == U'\n';
      m.space = IsBreakingSpace(c.character);
      // The metrics are set before this exit, so a line that holds only a line feed still has a
      // height.
      if (m.lineFeed || IsControl(c.character)) continue;
      m.glyph = fonts_.Resolve(*face, c.character == U'\t' ? U' ' : c.character);
      m.advance = m.glyph.font->Advance(m.glyph.glyph, c.size) * (c.character == U'\t' ? 4.0f : 1.0f);
      m.drawable = !m.space && !m.glyph.font->IsGlyphEmpty(m.glyph.glyph);
      if (i > 0) {
        const Measured& p = m_[i - 1];
        // A kerning value belongs to one face at one size, so pairs that mix fallback fonts or
        // sizes get none.
        if (p.glyph.font == m.glyph.font && p.glyph.font && chars_[i - 1].size == c.size)
          m.kernBefore = m.glyph.font->Kerning(p.glyph.glyph, m.glyph.glyph, c.size);
      }
    }
  }

  // Greedy breaking: fill a line until a character overflows, then cut after the last space. With
  // width 100 and 10 per character, "aaaa bbbbbb" overflows at the sixth b (110), so the first
  // line is the five characters up to and including the space, and x restarts at 50 for the five
  // b's carried over.
  void BreakLines() {
    const int n = static_cast<int>(chars_.size());
    const bool wrapping = s_.wrap && s_.rect.width > 0.0f;
    int begin = 0, lastBreak = -1;
    float x = 0.0f;
    for (int i = 0; i < n; ++i) {
      if (m_[i].lineFeed) {
        lines_.push_back({begin, i + 1});
        begin = i + 1;
        x = 0.0f;
        lastBreak = -1;
        continue;
      }
      // A space never starts a new line; it may hang past the edge. Requiring i > begin gives each
      // line at least one character, even in a rectangle narrower than a letter.
      if (wrapping && !m_[i].space && i > begin && x + Step(i, begin) > s_.rect.width + kFitSlack) {
        const bool atSpace = lastBreak > begin;
        const int at = atSpace ? lastBreak : i;
        if (!atSpace) info_.wordBroken = true;
        lines_.push_back({begin, at});
        begin = at;
        lastBreak = -1;
        x = 0.0f;
        // Added up afresh, since the new line's first character loses its kerning.
        for (int k = begin; k < i; ++k) x += Step(k, begin);
      }
      x += Step(i, begin);
      if (m_[i].space) lastBreak = i + 1;
    }
    // After a final line feed this adds an empty line, begin and end both n. That is the only way
    // a line can be empty, so MeasureLine can rely on begin - 1 being a valid index.
    if (n > 0) lines_.push_back({begin, n});
  }

  void MeasureLine(Line& line) const {
    const int metricsFrom = line.begin < line.end ? line.begin : line.begin - 1;  // empty: the line feed's
    line.ascent = m_[metricsFrom].metrics.ascent;
    line.descent = m_[metricsFrom].metrics.descent;
    float gap = m_[metricsFrom].metrics.lineGap;
    int lastInk = line.begin - 1;
    for (int i = line.begin; i < line.end; ++i) {
      line.ascent = std::max(line.ascent, m_[i].metrics.ascent);
      line.descent = std::min(line.descent, m_[i].metrics.descent);
      gap = std::max(gap, m_[i].metrics.lineGap);
      if (!m_[i].space && !m_[i].lineFeed) lastInk = i;
    }
    line.height = (line.ascent - line.descent + gap) * s_.lineSpacing;
    for (int i = line.begin; i <= lastInk; ++i) line.width += Step(i, line.begin);
  }

  // With truncation, the first line that does not fit ends the block, even if a later one is
  // shorter. In a height of 100, lines of 40 leave two kept, as the third would reach 120. The
  // first line has no exemption, so nothing may be kept.
  void PlaceLines() {
    size_t kept = 0;
    float blockHeight = 0.0f;
    for (auto& line : lines_) {
      MeasureLine(line);
      if (s_.truncate && blockHeight + line.height > s_.rect.height + kFitSlack) break;
      blockHeight += line.height;
      ++kept;
    }
    // Characters of dropped lines are still described, with line number -1, so their entries hold
    // character, style and colour. This must come before the resize discards their ranges.
    for (size_t l = kept; l < lines_.size(); ++l)
      for (int i = lines_[l].begin; i < lines_[l].end; ++i) Describe(i, -1, 0.0f, 0.0f, lines_[l]);
    lines_.resize(kept);
    // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving row 1 and
    // column 2.
    const int vertical = static_cast<int>(s_.alignment) / 3, horizontal = static_cast<int>(s_.alignment) % 3;
    const Rect& r = s_.rect;
    float top = vertical == 0   ? r.y + r.height
                : vertical == 1 ? r.center().y + blockHeight * 0.5f
                                : r.y + blockHeight;
    float widest = 0.0f;
    for (size_t l = 0; l < lines_.size(); ++l) {
      const Line& line = lines_[l];
      // Line gap and extra spacing fall below the letters: with top 100, ascent 30 and height 60,
      // the baseline is 70 and the next line's top is 40.
      const float baseline = top - line.ascent;
      const float left = horizontal == 0   ? r.x
                         : horizontal == 1 ? r.center().x - line.width * 0.5f
                                           : r.x + r.width - line.width;
      float pen = left;
      for (int i = line.begin; i < line.end; ++i) {
        if (i > line.begin) pen += m_[i].kernBefore;
        Describe(i, static_cast<int>(l), pen, baseline, line);
        pen += m_[i].advance;
      }
      info_.lineInfo.push_back({line.begin, line.end - 1, line.end - line.begin, line.width,
                                baseline + line.ascent, baseline + line.descent, baseline, line.height});
      widest = std::max(widest, line.width);
      top -= line.height;
    }
    info_.lineCount = static_cast<int>(lines_.size());
    info_.textSize = {widest, blockHeight};
  }

  // Runs once per character, from either loop of PlaceLines. Characters beyond
  // maxVisibleCharacters still get a quad here and are only marked invisible.
  void Describe(int i, int lineNumber, float pen, float baseline, const Line& line) {
    const StyledChar& c = chars_[static_cast<size_t>(i)];
    const Measured& m = m_[static_cast<size_t>(i)];
    TextCharacterInfo& ci = info_.characterInfo[static_cast<size_t>(i)];
    ci.character = c.character;
    ci.index = i;
    ci.lineNumber = lineNumber;
    ci.vertexIndex = 4 * i;
    ci.pointSize = c.size;
    ci.style = c.style;
    ci.color = c.color;
    ci.missingGlyph = m.glyph.missing;
    ci.origin = pen;
    ci.xAdvance = pen + m.advance;
    ci.baseLine = baseline;
    ci.ascender = baseline + line.ascent;
    ci.descender = baseline + line.descent;
    auto& mesh = info_.meshInfo[0];
    std::fill_n(mesh.colors32.begin() + ci.vertexIndex, 4, c.color);
    if (lineNumber < 0 || !m.drawable) return;
    ci.isVisible = i < s_.maxVisibleCharacters;
    if (s_.rasterize) Quad(ci, m, pen, baseline);
  }

  void Quad(TextCharacterInfo& ci, const Measured& m, float pen, float baseline) {
    // The atlas works in whole pixel sizes, so the bitmap is scaled back to the exact em size: 36
    // units at 1.5 pixels per unit gives 54 pixels, each 0.667 units wide. A clamped size changes
    // the sharpness, not the size on screen.
    const int pixels = std::clamp(static_cast<int>(std::lround(ci.pointSize * s_.pixelsPerUnit)), 1,
                                  FontAtlas::kMaxPixelSize);
    const AtlasGlyph& g = fonts_.atlas().Glyph(*m.glyph.font, m.glyph.fontId, m.glyph.glyph, pixels);
    if (g.page < 0) {
      ci.isVisible = false;
      return;
    }
    const float unitsPerPixel = ci.pointSize / static_cast<float>(pixels);
    const float left = pen + static_cast<float>(g.xoff) * unitsPerPixel;
    const float right = left + static_cast<float>(g.width) * unitsPerPixel;
    const float top = baseline - static_cast<float>(g.yoff) * unitsPerPixel;
    const float bottom = top - static_cast<float>(g.height) * unitsPerPixel;
    const float slant = HasStyle(ci.style, FontStyle::Italic) ? kItalicSlant : 0.0f;
    // Shears around the baseline: an edge 30 above it moves right by 6, one 5 below moves left by
    // 1. The advance is unaffected.
    const float topShift = (top - baseline) * slant, bottomShift = (bottom - baseline) * slant;
    ci.bottomLeft = {left + bottomShift, bottom};
    ci.topLeft = {left + topShift, top};
    ci.topRight = {right + topShift, top};
    ci.bottomRight = {right + bottomShift, bottom};
    ci.atlasPage = g.page;
    auto& mesh = info_.meshInfo[0];
    const auto v = static_cast<size_t>(ci.vertexIndex);
    mesh.vertices[v] = ci.bottomLeft;
    mesh.vertices[v + 1] = ci.topLeft;
    mesh.vertices[v + 2] = ci.topRight;
    mesh.vertices[v + 3] = ci.bottomRight;
    // Atlas v grows downwards while label y grows upwards, so the bottom corners take uvMax.y.
    mesh.uvs[v] = {g.uvMin.x, g.uvMax.y};
    mesh.uvs[v + 1] = g.uvMin;
    mesh.uvs[v + 2] = {g.uvMax.x, g.uvMin.y};
    mesh.uvs[v + 3] = g.uvMax;
  }

  void Decorate() {
    for (const auto& line : info_.lineInfo) {
      int end = line.lastCharacterIndex;
      while (end >= line.firstCharacterIndex &&
             (m_[end].space || m_[end].lineFeed || IsControl(chars_[end].character)))
        --end;
      // Decorations end at the last character shown; a limit of 0 gives -1 and no runs.
      end = std::min(end, s_.maxVisibleCharacters - 1);
      for (bool strike : {true, false}) DecorateRuns(line.firstCharacterIndex, end, strike);
    }
  }

  // A run ends where the flag stops or the colour changes. Its largest size sets one height and
  // thickness for the whole run.
  void DecorateRuns(int first, int last, bool strike) {
    const FontStyle flag = strike ? FontStyle::Strikethrough : FontStyle::Underline;
    for (int i = first; i <= last;) {
      if (!HasStyle(chars_[i].style, flag)) {
        ++i;
        continue;
      }
      int j = i;
      float size = chars_[i].size;
      while (j + 1 <= last && HasStyle(chars_[j + 1].style, flag) && chars_[j + 1].color == chars_[i].color)
        size = std::max(size, chars_[++j].size);
      const auto& a = info_.characterInfo[i];
      const auto& b = info_.characterInfo[j];
      // At least one screen pixel thick: size 10 at one pixel per unit gives 0.6, raised to 1. The
      // inner bound prevents division by zero.
      const float thickness = std::max(size * kLineThickness, 1.0f / std::max(s_.pixelsPerUnit, 1e-3f));
      const float centre = a.baseLine + size * (strike ? kStrikeHeight : kUnderlineDepth);
      info_.decorations.push_back(
          {Rect{a.origin, centre - thickness * 0.5f, b.xAdvance - a.origin, thickness}, a.color, strike, i,
           j});
      i = j + 1;
    }
  }

  FontLibrary& fonts_;
  const std::vector<StyledChar>& chars_;
  const TextLayoutSettings& s_;
  std::vector<Measured> m_;
  std::vector<Line> lines_;
  TextInfo info_;
};

}  // namespace

TextInfo TextLayout::Build(FontLibrary& fonts, const std::vector<StyledChar>& chars,
                           const TextLayoutSettings& settings) {
  return Builder(fonts, chars, settings).Run();
}

}  // namespace engine
