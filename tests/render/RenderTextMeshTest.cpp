// The glyph quads of 3D labels: what TextMesh3DQuads hands the UI renderer, checked headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TextMesh3DQuads.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Axes of an unturned camera, for the tests in which the facing does not matter.
const glm::vec3 kRight(1, 0, 0), kUp(0, 1, 0);

class RenderTextMeshTest : public testing_support::EngineFixture {
protected:
  // The reference has to be bound in the initialiser list; the base fixture's engine already
  // exists by then. Installing here means the fonts are in place before a test body makes its
  // first label.
  RenderTextMeshTest() : fonts(FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR)) {}

  // Returns the component so that a test can change more fields before it calls Build. Labels may
  // share the default object name, as the tests keep the reference and don't search by name.
  TextMesh3D& MakeLabel(const std::string& text, glm::vec3 position, const std::string& name = "Label") {
    GameObject& o = engine.CreateGameObject(name);
    o.transform().SetPosition(position);
    auto& label = o.AddComponent<TextMesh3D>();
    label.text = text;
    return label;
  }

  // Sums over the items, because one label's glyphs may be spread over several of them.
  static size_t QuadCount(const UICanvasDrawList& canvas) {
    size_t n = 0;
    for (const auto& item : canvas.items) n += item.quads.size();
    return n;
  }
  static glm::vec3 ToWorld(const UICanvasDrawList& canvas, glm::vec2 p) {
    // The 1 in w makes this a point, so the canvas's translation applies; directions are got by
    // subtracting two such points.
    return glm::vec3(canvas.canvasToWorld * glm::vec4(p, 0.0f, 1.0f));
  }
  // Smallest and largest canvas x and y over every corner.
  static std::pair<glm::vec2, glm::vec2> Bounds(const UICanvasDrawList& canvas) {
    // Starts inside out so that the first corner replaces both. A canvas without quads returns 1e9
    // and -1e9, which fails the tests' checks on the upper corner instead of passing unnoticed.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& item : canvas.items)
      for (const auto& quad : item.quads)
        for (const auto& v : quad.v) {
          lo = glm::min(lo, v.position);
          hi = glm::max(hi, v.position);
        }
    return {lo, hi};
  }

  FontLibrary& fonts;
};

TEST_F(RenderTextMeshTest, OneAtlasQuadPerVisibleGlyphInTheLabelColour) {
  TextMesh3D& label = MakeLabel("Ab c", {0, 0, 0});
  label.color = {1.0f, 0.5f, 0.25f, 0.75f};
  const UICanvasDrawList canvas = TextMesh3DQuads::Build(fonts, label, kRight, kUp);
  EXPECT_TRUE(canvas.worldSpace);
  EXPECT_EQ(QuadCount(canvas), 3u);  // the space draws nothing
  for (const auto& item : canvas.items) {
    EXPECT_EQ(item.texture.kind, UITextureKind::FontAtlas);
    // Checked before the cast below, which would turn a negative page into a huge index.
    ASSERT_GE(item.texture.atlasPage, 0);
    EXPECT_LT(static_cast<size_t>(item.texture.atlasPage), fonts.atlas().pages().size());
    for (const auto& quad : item.quads)
      for (const auto& v : quad.v) EXPECT_EQ(v.color, label.color);
  }
}

TEST_F(RenderTextMeshTest, CentredLabelSitsAroundTheObject) {
  const UICanvasDrawList canvas =
      TextMesh3DQuads::Build(fonts, MakeLabel("Player042", {0, 0, 0}), kRight, kUp);
  const auto [lo, hi] = Bounds(canvas);
  EXPECT_LT(lo.x, 0.0f);
  EXPECT_GT(hi.x, 0.0f);
  // The sum is twice the offset of the text's middle, so the middle may stray by 5% of the width.
  // With edges at -104 and 96 the sum is -8, within the 20 allowed; the drawn edges of the first
  // and last glyph need not be symmetrical.
  EXPECT_NEAR(lo.x + hi.x, 0.0f, 0.1f * (hi.x - lo.x));
  EXPECT_LT(lo.y, 0.0f);
  EXPECT_GT(hi.y, 0.0f);
}

TEST_F(RenderTextMeshTest, LeftAnchorStartsTheTextAtTheObject) {
  TextMesh3D& label = MakeLabel("Player042", {0, 0, 0});
  label.anchor = TextAnchor::MiddleLeft;
  const auto [lo, hi] = Bounds(TextMesh3DQuads::Build(fonts, label, kRight, kUp));
  // The first glyph may reach a little to the left of the anchor, by up to a tenth of the glyph
  // size.
  EXPECT_GE(lo.x, -0.1f * TextMesh3DQuads::kGlyphPixels);
  EXPECT_GT(hi.x, TextMesh3DQuads::kGlyphPixels);
}

// The canvas turns with the camera and a line is characterSize x the object's scale tall.
TEST_F(RenderTextMeshTest, PlacementFacesTheCameraAtTheRequestedSize) {
  struct Case {
    glm::vec3 right, up;
    float characterSize, scale;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0.25f, 1.0f},
      {{0, 0, -1}, {0, 1, 0}, 0.5f, 1.0f},
      {{1, 0, 0}, glm::normalize(glm::vec3(0, 1, 1)), 0.25f, 2.0f},
  };
  const Font* font = fonts.Get(FontLibrary::kDefaultFont);
  ASSERT_NE(font, nullptr);
  // The height of one line in canvas pixels, used below as a measuring stick along both canvas
  // axes.
  const float line = font->VerticalMetrics(TextMesh3DQuads::kGlyphPixels).lineHeight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characterSize);
    TextMesh3D& label = MakeLabel("Hi", {3, 2, 7});
    label.characterSize = c.characterSize;
    label.transform().SetLocalScale(glm::vec3(c.scale));
    const UICanvasDrawList canvas = TextMesh3DQuads::Build(fonts, label, c.right, c.up);
    const glm::vec3 origin = ToWorld(canvas, {0, 0});
    EXPECT_NEAR(glm::distance(origin, glm::vec3(3, 2, 7)), 0.0f, 1e-4f);
    // Taking the origin away leaves the pure direction and length of one line height in the world.
    const glm::vec3 up = ToWorld(canvas, {0, line}) - origin;
    const glm::vec3 right = ToWorld(canvas, {line, 0}) - origin;
    EXPECT_NEAR(glm::length(up), c.characterSize * c.scale, 1e-4f);
    // Both vectors have length 1, so a dot product of 1 means the same direction; a mirrored
    // canvas would give -1.
    EXPECT_NEAR(glm::dot(glm::normalize(up), c.up), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(right), c.right), 1.0f, 1e-4f);
  }
}

TEST_F(RenderTextMeshTest, EmptyTextOrUnknownFontDrawsNothing) {
  TextMesh3D& empty = MakeLabel("", {0, 0, 0});
  EXPECT_TRUE(TextMesh3DQuads::Build(fonts, empty, kRight, kUp).items.empty());
  TextMesh3D& unknown = MakeLabel("Name", {0, 0, 0});
  // An unknown name must not fall back to the default font, which would draw quads here.
  unknown.font = "NoSuchFont";
  EXPECT_TRUE(TextMesh3DQuads::Build(fonts, unknown, kRight, kUp).items.empty());
}

TEST_F(RenderTextMeshTest, AddAllPutsLabelsFarToNearUnderTheScreenCanvases) {
  GameObject& eye = engine.CreateGameObject("Camera");
  auto& camera = eye.AddComponent<Camera>();
  // Made in an order that is neither near to far nor far to near, so keeping the order of creation
  // would fail the check on depths.
  MakeLabel("Near", {0, 0, 2});
  MakeLabel("Far", {0, 0, 20});
  MakeLabel("Middle", {0, 0, 10});
  MakeLabel("Off", {0, 0, 5}).SetEnabled(false);
  MakeLabel("", {0, 0, 6});
  UIDrawList list;
  list.canvases.emplace_back();  // a screen canvas already there
  TextMesh3DQuads::AddAll(engine, camera, list);
  // Three labels and the screen canvas: the disabled label and the empty one add none. The loop
  // below relies on this count.
  ASSERT_EQ(list.canvases.size(), 4u);
  EXPECT_EQ(list.fontAtlas, &fonts.atlas());
  std::vector<float> depths;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(list.canvases[i].worldSpace);
    // Column 3 of the matrix is the translation. Its z serves as the depth because the camera is
    // left where it was created.
    depths.push_back(list.canvases[i].canvasToWorld[3].z);
  }
  EXPECT_EQ(depths, (std::vector<float>{20.0f, 10.0f, 2.0f}));
  // The canvas that was there first has moved to the end, so it is drawn over the labels.
  EXPECT_FALSE(list.canvases[3].worldSpace);
}

}  // namespace
}  // namespace engine
