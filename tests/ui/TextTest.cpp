/*
 * Checks the layout of a plain label: widths, line breaks, alignment, glyph choice, fitted sizes,
 * truncation and decorations. A test sets the label's fields and then calls layout(), whose result
 * describes characters and lines in label space, with the pivot at the origin and y pointing up.
 * Expected figures come mostly from the same font's own measurements, so few of them are written
 * out as numbers. Bad text, unknown fonts and characters without a glyph must still give a usable
 * layout.
 */
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

class TextTest : public UIFixture {
protected:
  // Sets the text and size on a centred box; other fields keep their defaults, and tests may
  // change them before asking for the layout.
  Text& MakeLabel(const std::string& content, glm::vec2 size, float fontSize = 40.0f) {
    auto& rt = MakeBox(canvas.transform(), "label", {540, 960}, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    return t;
  }
  const Font& Regular() { return *fonts.Get("DejaVuSans"); }
  // Both indices are inclusive. An empty line, such as the one after a final line feed, has its
  // last index before its first, so the loop does not run and the result is an empty string.
  static std::string LineText(const TextInfo& info, int line) {
    std::u32string s;
    const auto& l = info.lineInfo[static_cast<size_t>(line)];
    for (int i = l.firstCharacterIndex; i <= l.lastCharacterIndex; ++i)
      s += info.characterInfo[static_cast<size_t>(i)].character;
    return Utf8::Encode(s);
  }

  Canvas& canvas = MakeCanvas();
};

TEST_F(TextTest, AWordIsAsWideAsItsAdvancesAndKerningAndGrowsWithTheSize) {
  Text& label = MakeLabel("Hello", {1000, 200});
  const float width = label.layout().textSize.x;
  EXPECT_NEAR(width, Regular().MeasureLine(U"Hello", 40.0f), 1e-3f);
  EXPECT_GT(width, 80.0f);
  EXPECT_LT(width, 160.0f);
  // Asking for the layout after a field change has to give the new one. Widths grow in proportion,
  // so twice the size gives twice the width.
  label.fontSize = 80.0f;
  EXPECT_NEAR(label.layout().textSize.x, 2.0f * width, 1e-2f);
  // "AV" is kerned together in DejaVu Sans.
  EXPECT_LT(Regular().MeasureLine(U"AV", 40.0f), Regular().Advance(Regular().FindGlyph(U'A'), 40.0f) +
                                                     Regular().Advance(Regular().FindGlyph(U'V'), 40.0f));
}

TEST_F(TextTest, BreaksLinesAtSpacesAndLineFeeds) {
  // The wider of the two words plus 5 units holds either word but never both, which forces a break
  // at the space.
  const float wordWidth =
      std::max(Regular().MeasureLine(U"Hello", 40.0f), Regular().MeasureLine(U"world", 40.0f));
  struct Case {
    const char* text;
    float width;  // rectangle width
    bool wrap;
    std::vector<std::string> lines;
  };
  // The space or line feed stays at the end of the line it closes, so the lines joined together
  // give back the whole text. A final line feed opens one more, empty line.
  const Case cases[] = {
      {"Hello world", wordWidth + 5, true, {"Hello ", "world"}},
      {"Hello world", 1000, true, {"Hello world"}},
      {"Hello world", wordWidth + 5, false, {"Hello world"}},
      {"Hello\nworld", 1000, true, {"Hello\n", "world"}},
      {"a b c", 0, true, {"a b c"}},  // no width: nothing to wrap against
      {"Hello\n", 1000, true, {"Hello\n", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Text& label = MakeLabel(c.text, {c.width, 500});
    label.wrap = c.wrap;
    const TextInfo& info = label.layout();
    ASSERT_EQ(info.lineCount, static_cast<int>(c.lines.size()));
    for (int i = 0; i < info.lineCount; ++i) EXPECT_EQ(LineText(info, i), c.lines[static_cast<size_t>(i)]);
    // Breaking at a space or a line feed does not count as breaking a word, and nor does running
    // past the edge with wrapping off.
    EXPECT_FALSE(info.wordBroken) << c.width << " wrap " << c.wrap;
  }
}

TEST_F(TextTest, AWordWiderThanTheLineIsCutBetweenLetters) {
  Text& label = MakeLabel("Unbreakable", {100, 500});
  const TextInfo& info = label.layout();
  EXPECT_TRUE(info.wordBroken);
  EXPECT_GT(info.lineCount, 1);
  // The small allowance is for rounding in the summed advances.
  for (const auto& line : info.lineInfo) EXPECT_LE(line.width, 100.0f + 0.01f);
}

TEST_F(TextTest, LinesStackDownByTheLineHeightTimesTheSpacing) {
  Text& label = MakeLabel("one\ntwo\nthree", {1000, 500});
  const float lineHeight = Regular().VerticalMetrics(40.0f).lineHeight();
  // This is a copy, so it has to be fetched again once the spacing changes.
  auto info = label.layout();
  EXPECT_NEAR(info.lineInfo[0].baseline - info.lineInfo[1].baseline, lineHeight, 1e-3f);
  label.lineSpacing = 1.5f;
  info = label.layout();
  EXPECT_NEAR(info.lineInfo[1].baseline - info.lineInfo[2].baseline, lineHeight * 1.5f, 1e-3f);
  // The spacing also counts for the last line, so the block is three full steps high and not two
  // steps plus a plain line.
  EXPECT_NEAR(info.textSize.y, 3 * lineHeight * 1.5f, 1e-3f);
}

TEST_F(TextTest, AlignsTheBlockInEachOfTheNineWays) {
  const glm::vec2 size(600, 300);  // label space: x -300..300, y -150..150
  const float width = Regular().MeasureLine(U"Hi", 40.0f);
  const FontVerticalMetrics m = Regular().VerticalMetrics(40.0f);
  const float h = m.lineHeight();
  // The anchors are numbered row by row from the top left, so a % 3 picks the column and a / 3 the
  // row. For 5 the text starts at 300 - width and its line top is at h / 2, which is the right
  // side at middle height. The baseline lies one ascent below that top.
  const float lefts[] = {-300, -width / 2, 300 - width};
  const float tops[] = {150, h / 2, -150 + h};
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(a);
    Text& label = MakeLabel("Hi", size);
    label.alignment = static_cast<TextAnchor>(a);
    const TextInfo& info = label.layout();
    EXPECT_NEAR(info.characterInfo[0].origin, lefts[a % 3], 1e-3f);
    EXPECT_NEAR(info.lineInfo[0].baseline, tops[a / 3] - m.ascent, 1e-3f);
  }
}

TEST_F(TextTest, VietnameseLettersGetTheirOwnGlyphs) {
  Text& label = MakeLabel("Tiếng Việt: Đường đua, phần thưởng", {2000, 200});
  const TextInfo& info = label.layout();
  // Characters are counted by code point and not by byte; "ế" alone takes three bytes in UTF-8.
  EXPECT_EQ(info.characterCount, static_cast<int>(Utf8::Decode(label.text).size()));
  for (const auto& c : info.characterInfo) {
    // A space has no picture, so the checks for visibility and height do not apply to it.
    if (c.character == U' ') continue;
    EXPECT_FALSE(c.missingGlyph) << static_cast<uint32_t>(c.character);
    EXPECT_TRUE(c.isVisible) << static_cast<uint32_t>(c.character);
    EXPECT_GE(c.atlasPage, 0);
    EXPECT_GT(c.topLeft.y, c.bottomLeft.y);
  }
  // The accented letters reach higher than plain small letters: the marks are drawn.
  const auto plain = std::find_if(info.characterInfo.begin(), info.characterInfo.end(),
                                  [](const auto& c) { return c.character == U'n'; });
  const auto accented = std::find_if(info.characterInfo.begin(), info.characterInfo.end(),
                                     [](const auto& c) { return c.character == U'ế'; });
  ASSERT_NE(plain, info.characterInfo.end());
  ASSERT_NE(accented, info.characterInfo.end());
  EXPECT_GT(accented->topLeft.y, plain->topLeft.y + 5.0f);
  // The atlas holds their pixels.
  const auto& page = fonts.atlas().pages().at(0);
  EXPECT_TRUE(std::any_of(page.pixels.begin(), page.pixels.end(), [](uint8_t p) { return p > 0; }));
}

TEST_F(TextTest, ACharacterNoFontHasIsDrawnAsTheMissingBox) {
  // The literal is split because a hexadecimal escape takes in as many hex digits as follow, and
  // "b" would become part of the last one.
  Text& label = MakeLabel(
      "a\xE4\xB8\xAD"
      "b",
      {1000, 200});  // a, CJK "middle", b
  const TextInfo& info = label.layout();
  ASSERT_EQ(info.characterCount, 3);
  EXPECT_FALSE(info.characterInfo[0].missingGlyph);
  EXPECT_TRUE(info.characterInfo[1].missingGlyph);
  EXPECT_TRUE(info.characterInfo[1].isVisible);
  // The box takes up room like a normal glyph, so the "b" after it is not drawn on top of it.
  EXPECT_GT(info.characterInfo[1].xAdvance, info.characterInfo[1].origin);
  EXPECT_GT(info.characterInfo[2].origin, info.characterInfo[1].origin);
}

TEST_F(TextTest, BrokenUtf8ShowsReplacementCharactersNotACrash) {
  // C3 opens a two-byte sequence, but "(" cannot continue it, so only the C3 is replaced and the
  // bracket is kept. FF is never valid in UTF-8. With "ok" and "end" that makes eight characters.
  // The literal is split before "end" because "e" is a hex digit.
  Text& label = MakeLabel(
      "ok\xC3(\xFF"
      "end",
      {1000, 200});
  const TextInfo& info = label.layout();
  ASSERT_EQ(info.characterCount, 8);
  EXPECT_EQ(info.characterInfo[2].character, Utf8::kReplacement);
  EXPECT_EQ(info.characterInfo[3].character, U'(');
  EXPECT_EQ(info.characterInfo[4].character, Utf8::kReplacement);
}

TEST_F(TextTest, AnUnknownFontIsReportedOnceAndTheDefaultDraws) {
  // The capture has to be in place before the first layout, which is when the unknown name is
  // looked up.
  LogCapture log(engine.Logger());
  Text& label = MakeLabel("Hi", {1000, 200});
  label.font = "NoSuchFont";
  EXPECT_TRUE(label.layout().characterInfo[0].isVisible);
  // The new text calls for a second layout with the same unknown font, which must not report it
  // again.
  label.text = "Ho";
  label.layout();
  int warnings = 0;
  for (const auto& e : log.Entries()) warnings += e.text.find("NoSuchFont") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  Text& small = MakeLabel("A long sentence that will not fit at a large size", {300, 100});
  small.bestFit = true;
  small.minSize = 8;
  small.maxSize = 60;
  // Asked before any call to layout(), so the fitted size has to be worked out on demand.
  const float fitted = small.shownFontSize();
  EXPECT_LT(fitted, 60.0f);
  EXPECT_GE(fitted, 8.0f);
  EXPECT_LE(small.layout().textSize.y, 100.0f + 0.01f);
  // The size must also be small enough to keep the words whole; fitting the height by cutting a
  // word is not accepted.
  EXPECT_FALSE(small.layout().wordBroken);

  Text& roomy = MakeLabel("Hi", {600, 300});
  roomy.bestFit = true;
  roomy.maxSize = 60;
  // There is room for more, but the size stops at maxSize.
  EXPECT_EQ(roomy.shownFontSize(), 60.0f);
}

TEST_F(TextTest, BestFitScalesSizesFromTagsWithTheLabel) {
  Text& label = MakeLabel("<size=200%>A</size>b <size=30>c</size>", {2000, 50});
  label.bestFit = true;
  label.maxSize = 100;
  // The height of 50 is what limits the size here, as the width of 2000 leaves plenty of room.
  // Without tags the characters are "Ab c", so "c" has index 3.
  const TextInfo& info = label.layout();
  const float size = label.shownFontSize();
  EXPECT_LT(size, 36.0f);
  EXPECT_FLOAT_EQ(info.characterInfo[0].pointSize, 2 * size);
  EXPECT_FLOAT_EQ(info.characterInfo[1].pointSize, size);
  // A fixed size in a tag shrinks by the same factor as the label, whose own size is 40. At a
  // shown size of 20, "c" would get 30 * 20 / 40 = 15, "A" 40 and "b" 20.
  EXPECT_FLOAT_EQ(info.characterInfo[3].pointSize, 30 * size / 40);
  EXPECT_LE(info.textSize.y, 50.01f);
}

TEST_F(TextTest, TruncationDropsLinesBelowTheRectangle) {
  Text& label = MakeLabel("one\ntwo\nthree", {1000, 100});
  label.truncate = true;
  const TextInfo& info = label.layout();
  // Two lines take 93.2 of the 100 units and a third would reach 139.8, so it is dropped whole.
  // Its characters stay in the list, invisible and with line number -1.
  EXPECT_EQ(info.lineCount, 2);  // each line is 46.6 units tall
  EXPECT_FALSE(info.characterInfo.back().isVisible);
  EXPECT_EQ(info.characterInfo.back().lineNumber, -1);
}

TEST_F(TextTest, StrikethroughDrawsALineThroughTheLetters) {
  Text& label = MakeLabel("Dead racer  ", {1000, 200});
  label.fontStyle = FontStyle::Strikethrough;
  label.color = {1, 0, 0, 1};
  const TextInfo& info = label.layout();
  // One decoration covers the whole line, the space between the words included, instead of one for
  // each word.
  ASSERT_EQ(info.decorations.size(), 1u);
  const TextDecoration& line = info.decorations[0];
  EXPECT_TRUE(line.strikethrough);
  EXPECT_NEAR(line.rect.x, info.characterInfo[0].origin, 1e-3f);
  EXPECT_NEAR(line.rect.width, info.lineInfo[0].width, 1e-3f);  // trailing spaces are not struck
  // With y pointing up, the stroke has to lie above the baseline and below the top of the letters.
  EXPECT_GT(line.rect.y, info.lineInfo[0].baseline);
  EXPECT_LT(line.rect.y, info.lineInfo[0].ascender);
  EXPECT_EQ(line.color, (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
