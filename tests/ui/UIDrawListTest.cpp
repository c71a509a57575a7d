/*
 * Builds small canvases and checks the quads that BuildUIDrawList produces: their order, how they
 * are grouped into items, and how text draws from the font atlas. Tests change components and
 * build again with no frame run in between, so the list has to reflect the scene as it stands at
 * the call. Solid colours act as name tags that tell one quad from another.
 */
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

class UIDrawListTest : public UIFixture {
protected:
  Image& MakeImage(Transform& parent, const char* name, glm::vec4 colour) {
    Image& i = MakeBox(parent, name, {540, 960}, {100, 100}).gameObject().AddComponent<Image>();
    i.color = colour;
    return i;
  }
  // Flattens canvases, items and quads in list order and keeps the first vertex colour of each
  // quad, so draw order can be compared without regard to how quads are grouped.
  std::vector<glm::vec4> Colours() {
    std::vector<glm::vec4> out;
    for (const auto& c : BuildUIDrawList(engine).canvases)
      for (const auto& item : c.items)
        for (const auto& q : item.quads) out.push_back(q.v[0].color);
    return out;
  }

  Canvas& canvas = MakeCanvas();
};

TEST_F(UIDrawListTest, DrawsParentsBeforeChildrenAndEarlierSiblingsFirst) {
  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  Image& panel = MakeImage(canvas.transform(), "panel", red);
  MakeImage(panel.transform(), "child", green);
  MakeImage(canvas.transform(), "after", blue);
  EXPECT_EQ(Colours(), (std::vector<glm::vec4>{red, green, blue}));

  // The panel takes its child along when it moves, so red and green stay together and now follow
  // blue.
  panel.transform().SetAsLastSibling();
  EXPECT_EQ(Colours(), (std::vector<glm::vec4>{blue, red, green}));

  // Deactivating the object drops its whole subtree, while disabling just the Image below drops
  // only the red quad.
  panel.gameObject().SetActive(false);
  EXPECT_EQ(Colours(), (std::vector<glm::vec4>{blue}));
  panel.gameObject().SetActive(true);
  panel.SetEnabled(false);  // the child still draws
  EXPECT_EQ(Colours(), (std::vector<glm::vec4>{blue, green}));
  canvas.SetEnabled(false);
  EXPECT_TRUE(Colours().empty());
}

TEST_F(UIDrawListTest, JoinsNeighboursOfOneTextureIntoOneItem) {
  MakeImage(canvas.transform(), "a", glm::vec4(1));
  MakeImage(canvas.transform(), "b", glm::vec4(1));
  Image& sprite = MakeImage(canvas.transform(), "c", glm::vec4(1));
  // a and b name no sprite and merge into one item; c names another texture, so it has to start a
  // second one.
  sprite.sprite = "icon";
  const UIDrawList list = BuildUIDrawList(engine);
  ASSERT_EQ(list.canvases[0].items.size(), 2u);
  EXPECT_EQ(list.canvases[0].items[0].quads.size(), 2u);
  EXPECT_EQ(list.canvases[0].items[1].texture.name, "icon");
}

TEST_F(UIDrawListTest, TextDrawsGlyphsFromTheAtlasAtScreenResolution) {
  auto& rt = MakeBox(canvas.transform(), "label", {540, 960}, {600, 100});
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = "Go";
  label.fontSize = 40;
  label.color = {1, 1, 0, 1};
  input.SetScreenSize({540, 960});
  const UIDrawList list = BuildUIDrawList(engine);
  ASSERT_NE(list.fontAtlas, nullptr);
  ASSERT_EQ(list.canvases[0].items.size(), 1u);
  const UIDrawItem& item = list.canvases[0].items[0];
  EXPECT_EQ(item.texture.kind, UITextureKind::FontAtlas);
  ASSERT_EQ(item.quads.size(), 2u);
  const auto& page = list.fontAtlas->pages().at(static_cast<size_t>(item.texture.atlasPage));
  const UIQuad& g = item.quads[0];
  // The glyph quad is as many screen pixels wide as its bitmap has texels: sharp at half size.
  const float quadWidth = g.v[3].position.x - g.v[0].position.x;
  // UVs run from 0 to 1 across the page, so their difference times the page width is the glyph's
  // width in texels.
  const float texels = (g.v[3].uv.x - g.v[0].uv.x) * static_cast<float>(page.width);
  EXPECT_NEAR(quadWidth, texels, 1e-2f);
  EXPECT_EQ(g.v[0].color, glm::vec4(1, 1, 0, 1));
  // Upper-left alignment: the glyphs sit at the top-left of the label, inside it.
  EXPECT_GT(g.v[0].position.x, 240 * 0.5f - 1);
  // The label is 600 x 100 around (540, 960), so its left edge is 540 - 300 = 240 and its top 960
  // + 50 = 1010. On the half-size screen these become 120 and 505, with one pixel of slack.
  EXPECT_LT(g.v[1].position.y, 1010 * 0.5f + 1);
}

TEST_F(UIDrawListTest, TheAtlasPacksEachGlyphOncePerSize) {
  auto& rt = MakeBox(canvas.transform(), "label", {540, 960}, {600, 100});
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = "aaaa";
  BuildUIDrawList(engine);
  const size_t afterOne = fonts.atlas().glyphCount();
  label.text = "aaaaaaaa";
  BuildUIDrawList(engine);
  EXPECT_EQ(fonts.atlas().glyphCount(), afterOne);
  // Bitmaps are kept per size, so the single distinct letter adds exactly one glyph here, while
  // repeating it above added none.
  label.fontSize = 20;
  BuildUIDrawList(engine);
  EXPECT_EQ(fonts.atlas().glyphCount(), afterOne + 1);
}

}  // namespace
}  // namespace engine
