/*
 * Checks how markup in a label turns into characters, styles, colours and decorations, and when
 * those reach the screen. A test makes a label, may change its fields, and then reads textInfo(),
 * which lays the text out from the fields as they stand. Character indices count shown characters,
 * not the tags that were removed. For what is drawn, tests build the draw list of the whole engine
 * and look at the glyph colours, which shows when edited vertex colours take effect.
 */
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIDrawList.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

class RichTextTest : public UIFixture {
protected:
  RichText& MakeLabel(const std::string& content) {
    auto& rt = MakeBox(canvas.transform(), "label", {540, 960}, {1000, 400});
    RichText& t = rt.gameObject().AddComponent<RichText>();
    t.text = content;
    t.fontSize = 40.0f;
    return t;
  }
  static std::u32string Characters(const TextInfo& info) {
    std::u32string s;
    for (const auto& c : info.characterInfo) s += c.character;
    return s;
  }
  // Colours of the glyph quads the screen gets, in order.
  std::vector<glm::vec4> DrawnCornerColours() {
    // Reads one corner per glyph quad, so the list has one entry per drawn character. Items with
    // another kind of texture are skipped, and hidden characters and spaces add nothing.
    std::vector<glm::vec4> out;
    for (const auto& c : BuildUIDrawList(engine).canvases)
      for (const auto& item : c.items)
        if (item.texture.kind == UITextureKind::FontAtlas)
          for (const auto& q : item.quads) out.push_back(q.v[0].color);
    return out;
  }

  Canvas& canvas = MakeCanvas();
};

TEST_F(RichTextTest, TagsAreRemovedAndStyleTheCharactersBetweenThem) {
  struct Case {
    const char* text;
    std::u32string shown;
    std::vector<Color32> colours;  // one per shown character
  };
  // Colours nest: after the inner closing tag the second case returns to red, not to the label's
  // white, and its 80 in hexadecimal is an alpha of 128. Tags that are unknown or have an
  // unreadable value stay in the text as typed, which is why "<foo>x" counts six characters.
  const Case cases[] = {
      {"<color=#ff0000>ab</color>c", U"abc", {kRed, kRed, kWhite}},
      {"<color=red>a<color=#00FF0080>b</color>c</color>", U"abc", {kRed, {0, 255, 0, 128}, kRed}},
      {"<COLOR=\"#F00\">a</color>", U"a", {kRed}},
      {"a<alpha=#00>b</alpha>c", U"abc", {kWhite, {255, 255, 255, 0}, kWhite}},
      {"a</color>b", U"ab", {kWhite, kWhite}},  // an unmatched closing tag is dropped
      {"<foo>x", U"<foo>x", std::vector<Color32>(6, kWhite)},
      {"<color=nocolour>x", U"<color=nocolour>x", std::vector<Color32>(17, kWhite)},
      {"1 < 2 > 0", U"1 < 2 > 0", std::vector<Color32>(9, kWhite)},
      {"a<br>b", U"a\nb", std::vector<Color32>(3, kWhite)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RichText& label = MakeLabel(c.text);
    const TextInfo& info = label.textInfo();
    EXPECT_EQ(Characters(info), c.shown);
    ASSERT_EQ(info.characterInfo.size(), c.colours.size());
    for (size_t i = 0; i < c.colours.size(); ++i) {
      EXPECT_EQ(info.characterInfo[i].color, c.colours[i]) << i;
      // A character's four vertices follow one another from vertexIndex, and each must carry the
      // character's colour.
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(info.meshInfo[0].colors32[static_cast<size_t>(info.characterInfo[i].vertexIndex + k)],
                  c.colours[i]);
    }
  }
}

TEST_F(RichTextTest, StyleTagsSetFlagsSizesAndTheBoldFace) {
  RichText& label =
      MakeLabel("<b>Bold</b> <i>it</i> <s>gone</s> <u>u</u> <size=80>B</size><size=50%>s</size>");
  // Without its tags the text is "Bold it gone u Bs", so "Bold" is 0..3, "it" starts at 5, "gone"
  // is 8..11, the large B is 15 and the small s is 16.
  const TextInfo& info = label.textInfo();
  EXPECT_TRUE(HasStyle(info.characterInfo[0].style, FontStyle::Bold));
  EXPECT_FALSE(HasStyle(info.characterInfo[4].style, FontStyle::Bold));
  EXPECT_TRUE(HasStyle(info.characterInfo[5].style, FontStyle::Italic));
  // Italic letters lean: the top edge is further right than the bottom edge.
  EXPECT_GT(info.characterInfo[5].topLeft.x, info.characterInfo[5].bottomLeft.x);
  ASSERT_EQ(info.decorations.size(), 2u);
  EXPECT_TRUE(info.decorations[0].strikethrough);
  EXPECT_EQ(info.decorations[0].firstCharacter, 8);
  EXPECT_EQ(info.decorations[0].lastCharacter, 11);
  EXPECT_FALSE(info.decorations[1].strikethrough);
  EXPECT_EQ(info.characterInfo[15].pointSize, 80.0f);
  // A percentage is taken of the label's own size, 50% of 40, and not of the 80 in the tag before
  // it.
  EXPECT_EQ(info.characterInfo[16].pointSize, 20.0f);
  // The bold face is wider than the regular one.
  const float bold = info.characterInfo[3].xAdvance - info.characterInfo[0].origin;
  EXPECT_GT(bold, fonts.Get("DejaVuSans")->MeasureLine(U"Bold", 40.0f) + 1.0f);
}

TEST_F(RichTextTest, TheLabelsAlphaFadesTaggedColoursToo) {
  RichText& label = MakeLabel("<color=#ff0000>a</color>b");
  label.color = {1, 1, 1, 0.5f};
  const TextInfo& info = label.textInfo();
  // The label's alpha multiplies the tag's: 255 * 0.5 = 127.5, rounded to 128. The red itself is
  // untouched.
  EXPECT_EQ(info.characterInfo[0].color, (Color32{255, 0, 0, 128}));
  EXPECT_EQ(info.characterInfo[1].color, (Color32{255, 255, 255, 128}));
}

TEST_F(RichTextTest, EditedVertexColoursShowOnceUpdatedAndLastUntilTheTextChanges) {
  RichText& label = MakeLabel("abc");
  // The text is laid out before the colours are edited, since a later layout would write them
  // afresh.
  label.ForceMeshUpdate();
  TextInfo& info = label.textInfo();
  ASSERT_EQ(info.characterCount, 3);
  for (auto& c : info.meshInfo[0].colors32) c.a = 0;
  EXPECT_EQ(DrawnCornerColours(), std::vector<glm::vec4>(3, glm::vec4(1)));  // not pushed yet

  label.UpdateVertexData();
  EXPECT_EQ(DrawnCornerColours(), std::vector<glm::vec4>(3, glm::vec4(1, 1, 1, 0)));
  // Character 1 gets an alpha of 255 back, while its neighbours keep the 0 from the earlier edit.
  label.SetCharacterColor(1, {0, 0, 255, 255});
  label.UpdateVertexData();
  EXPECT_EQ(DrawnCornerColours()[1], glm::vec4(0, 0, 1, 1));
  RunFrames(3);
  EXPECT_EQ(DrawnCornerColours()[0], glm::vec4(1, 1, 1, 0));  // kept across frames

  label.text = "abcd";
  EXPECT_EQ(DrawnCornerColours(), std::vector<glm::vec4>(4, glm::vec4(1)));  // laid out again from the tags
}

TEST_F(RichTextTest, CharactersPastMaxVisibleAreLaidOutButNotShown) {
  RichText& label = MakeLabel("a bc");
  // Spaces count towards the limit: "a" and the space use up the two, so "b" and "c" are hidden.
  // They still take up room, as the origins show.
  label.maxVisibleCharacters = 2;
  const TextInfo& info = label.textInfo();
  EXPECT_TRUE(info.characterInfo[0].isVisible);
  EXPECT_FALSE(info.characterInfo[1].isVisible);  // a space never is
  EXPECT_FALSE(info.characterInfo[2].isVisible);
  EXPECT_GT(info.characterInfo[3].origin, info.characterInfo[2].origin);
  EXPECT_EQ(DrawnCornerColours().size(), 1u);
}

TEST_F(RichTextTest, AnEmptyTextHasNoCharactersAndDrawsNothing) {
  RichText& label = MakeLabel("");
  label.ForceMeshUpdate();
  EXPECT_EQ(label.textInfo().characterCount, 0);
  // An empty text has no lines at all, not one empty line.
  EXPECT_EQ(label.textInfo().lineCount, 0);
  EXPECT_TRUE(DrawnCornerColours().empty());
}

TEST_F(RichTextTest, PlainTextModeShowsTagsAsTyped) {
  RichText& label = MakeLabel("<b>x</b>");
  // Set before the text is first read, so the tags are never parsed and all eight characters
  // remain.
  label.richText = false;
  EXPECT_EQ(Characters(label.textInfo()), U"<b>x</b>");
}

}  // namespace
}  // namespace engine
