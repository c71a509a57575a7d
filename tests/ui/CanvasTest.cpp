/*
 * Checks how a canvas maps its units to the screen and what BuildUIDrawList makes of it. Screen
 * canvases scale a reference resolution of 1080 x 1920 to the screen size and give quads in
 * pixels; a world canvas gives quads in its own units along with a matrix that places them. The
 * tests set the screen size or the placement, then read the canvas or a fresh draw list directly,
 * without running frames in between.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawList.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

class CanvasTest : public UIFixture {};

TEST_F(CanvasTest, ScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  // On 1080 x 2340 the width ratio is 1 and the height ratio 2340 / 1920 = 1.21875. A match of 0.5
  // averages their logarithms, which gives the square root of 1.21875, about 1.104, and not the
  // plain mean 1.109. A screen of size zero has no usable ratio and gets 1.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},
      {{2160, 3840}, 0.0f, 2.0f},
      {{1080, 2340}, 0.0f, 1.0f},        // fit the width
      {{1080, 2340}, 1.0f, 1.21875f},    // fit the height
      {{1080, 2340}, 0.5f, 1.1039701f},  // halfway, in powers of two
      {{0, 0}, 0.5f, 1.0f},              // no screen yet
  };
  Canvas& canvas = MakeCanvas();
  for (const auto& c : cases) {
    input.SetScreenSize(c.screen);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(CanvasTest, ConvertsBetweenScreenPixelsAndCanvasUnits) {
  Canvas& canvas = MakeCanvas();
  // Half the reference size, so the scale is 0.5 and a pixel spans two canvas units: (270, 480)
  // becomes (540, 960).
  input.SetScreenSize({540, 960});
  EXPECT_EQ(canvas.size(), glm::vec2(1080, 1920));
  EXPECT_EQ(canvas.ScreenToCanvas({270, 480}), glm::vec2(540, 960));
  EXPECT_EQ(canvas.CanvasToScreen({1080, 1920}), glm::vec2(540, 960));
}

TEST_F(CanvasTest, DrawsInScreenPixelsAtEitherScreenSize) {
  Canvas& canvas = MakeCanvas();
  auto& box = MakeBox(canvas.transform(), "box", {540, 960}, {100, 100});
  box.gameObject().AddComponent<Image>();
  for (float scale : {0.5f, 1.0f}) {
    input.SetScreenSize(glm::vec2(1080, 1920) * scale);
    const UIDrawList list = BuildUIDrawList(engine);
    ASSERT_EQ(list.QuadCount(), 1u);
    const UIQuad& q = list.canvases[0].items[0].quads[0];
    // The box spans 490 to 590 by 910 to 1010 in canvas units, so at scale 0.5 its corners lie at
    // (245, 455) and (295, 505). Vertices 0 and 2 are opposite corners.
    EXPECT_NEAR(q.v[0].position.x, 490 * scale, 1e-3f);
    EXPECT_NEAR(q.v[0].position.y, 910 * scale, 1e-3f);
    EXPECT_NEAR(q.v[2].position.x, 590 * scale, 1e-3f);
    EXPECT_NEAR(q.v[2].position.y, 1010 * scale, 1e-3f);
    EXPECT_EQ(list.canvases[0].scaleFactor, scale);
  }
}

TEST_F(CanvasTest, ScreenCanvasSitsAtHalfItsSize) {
  Canvas& canvas = MakeCanvas();
  input.SetScreenSize({540, 960});
  // No frame is run here, so the layout has to be brought up to date by hand.
  canvas.UpdateLayout();
  // Half of the size in canvas units, 1080 x 1920, not half of the 540 x 960 screen.
  EXPECT_EQ(canvas.transform().position(), glm::vec3(540, 960, 0));
}

TEST_F(CanvasTest, CanvasesDrawBySortOrderThenCreationOrder) {
  // Created first but with the highest order, so it must come out last; the other two tie and keep
  // their creation order.
  Canvas& top = MakeCanvas("top", 5);
  Canvas& first = MakeCanvas("first", 0);
  Canvas& second = MakeCanvas("second", 0);
  for (Canvas* c : {&top, &first, &second})
    MakeBox(c->transform(), "img", {10, 10}, {10, 10}).gameObject().AddComponent<Image>();
  // The colours tell the quads apart in the list: the first canvas keeps the default white, the
  // second turns green.
  top.GetComponent<RectTransform>()->transform().GetChild(0)->gameObject().GetComponent<Image>()->color = {
      1, 0, 0, 1};
  second.transform().GetChild(0)->gameObject().GetComponent<Image>()->color = {0, 1, 0, 1};
  const UIDrawList list = BuildUIDrawList(engine);
  ASSERT_EQ(list.canvases.size(), 3u);
  EXPECT_EQ(list.canvases[0].items[0].quads[0].v[0].color, glm::vec4(1));
  EXPECT_EQ(list.canvases[1].items[0].quads[0].v[0].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.canvases[2].sortOrder, 5);
}

TEST_F(CanvasTest, AWorldCanvasGivesLocalUnitsAndItsPlacement) {
  Canvas& canvas = MakeCanvas("world");
  canvas.renderMode = RenderMode::WorldSpace;
  auto& rt = *canvas.GetComponent<RectTransform>();
  rt.SetSizeDelta({200, 100});
  canvas.transform().SetPosition({0, 5, 30});
  canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  // Stretched over the whole canvas, so the quad's corners are the canvas's own, measured from its
  // centre: (-100, -50) to (100, 50).
  MakeRect(canvas.transform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
      .gameObject()
      .AddComponent<Image>();
  const UIDrawList list = BuildUIDrawList(engine);
  ASSERT_EQ(list.canvases.size(), 1u);
  EXPECT_TRUE(list.canvases[0].worldSpace);
  const UIQuad& q = list.canvases[0].items[0].quads[0];
  EXPECT_NEAR(q.v[0].position.x, -100, 1e-3f);
  EXPECT_NEAR(q.v[2].position.y, 50, 1e-3f);
  // The corner (100, 50) scaled by 0.01 is (1, 0.5), and moving it by (0, 5, 30) gives (1, 5.5,
  // 30).
  const glm::vec4 world = list.canvases[0].canvasToWorld * glm::vec4(q.v[2].position, 0, 1);
  EXPECT_NEAR(world.x, 1, 1e-4f);
  EXPECT_NEAR(world.y, 5.5f, 1e-4f);
  EXPECT_NEAR(world.z, 30, 1e-4f);
}

}  // namespace
}  // namespace engine
