/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle, on a canvas that
 * is 1080 x 1920 units at first. Tests place rectangles under the canvas or under one another,
 * change one property and compare the world corners with figures worked out by hand. Corners are
 * read straight after a change, with no frame run in between, so the layout has to be current on
 * demand. The last test leaves the canvas out.
 */
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

class RectTransformTest : public UIFixture {
protected:
  // Compares corner 0, the bottom left, and corner 2, the top right. Two opposite corners settle
  // an unrotated rectangle, but a turned one needs its corners checked directly.
  static void ExpectCorners(const RectTransform& rt, glm::vec2 min, glm::vec2 max) {
    const auto c = rt.GetWorldCorners();
    EXPECT_NEAR(c[0].x, min.x, 1e-3f);
    EXPECT_NEAR(c[0].y, min.y, 1e-3f);
    EXPECT_NEAR(c[2].x, max.x, 1e-3f);
    EXPECT_NEAR(c[2].y, max.y, 1e-3f);
  }
  Canvas& canvas = MakeCanvas();
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInTheCanvas) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 min, max;  // expected world corners, canvas units
  };
  // The size is the span between the anchors plus the size delta. "bar along the bottom" spans
  // 1080 - 100 = 980 units, x 50..1030, and its pivot on the lower edge sits at y 30, so it
  // reaches 30 + 61 = 91. "board off the top right" has its top-left pivot at (1080 + 61, 1920 -
  // 381) = (1141, 1539) and so lies outside the canvas.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910}, {590, 1010}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
      {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 20}, {80, 90}, {120, 110}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
      {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 61}, {50, 30}, {1030, 91}},
      {"board off the top right", {1, 1}, {1, 1}, {0, 1}, {61, -381}, {300, 400}, {1141, 1139}, {1441, 1539}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& rt = MakeRect(canvas.transform(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectCorners(rt, c.min, c.max);
    const Rect r = rt.rect();
    EXPECT_NEAR(r.width, c.max.x - c.min.x, 1e-3f);
    EXPECT_NEAR(r.height, c.max.y - c.min.y, 1e-3f);
    EXPECT_NEAR(r.x, -c.pivot.x * r.width, 1e-3f);  // the pivot is the local origin
  }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParent) {
  auto& panel =
      MakeRect(canvas.transform(), "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& inner = MakeRect(panel.transform(), "inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  auto& corner = MakeRect(inner.transform(), "corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30});
  // The panel covers x 340..740 and y 860..1060. The inner size delta of -20 takes 10 units off
  // each side, and the corner piece sits in the inner rectangle's bottom right.
  ExpectCorners(inner, {350, 870}, {730, 1050});
  ExpectCorners(corner, {700, 870}, {730, 900});

  // Only the panel is changed, and both descendants must follow. It now covers x 240..840 and y
  // 860..1260.
  panel.SetSizeDelta({600, 400});
  panel.SetAnchoredPosition({0, 100});
  ExpectCorners(inner, {250, 870}, {830, 1250});
  ExpectCorners(corner, {800, 870}, {830, 900});
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndKeepAnchoredPositionAndSizeDeltaConsistent) {
  auto& rt = MakeRect(canvas.transform(), "r", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  // The size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. The anchored
  // position is where the pivot lies between the offsets, here halfway: (10 - 30) / 2 = -10 and
  // (20 - 40) / 2 = -10.
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(-40, -60));
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-10, -10));
  EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt.offsetMax(), glm::vec2(-30, -40));
  ExpectCorners(rt, {10, 20}, {1050, 1880});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsSetsTheSizeWhateverTheStretch) {
  auto& rt = MakeRect(canvas.transform(), "r", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
  // Axis 0 is the width and axis 1 the height. The anchors alone span 540 x 1920, so the size
  // deltas must become 100 - 540 = -440 and 50 - 1920 = -1870.
  rt.SetSizeWithCurrentAnchors(0, 100);
  rt.SetSizeWithCurrentAnchors(1, 50);
  EXPECT_NEAR(rt.rect().width, 100, 1e-3f);
  EXPECT_NEAR(rt.rect().height, 50, 1e-3f);
}

TEST_F(RectTransformTest, AnchoredRectanglesKeepTheirPlaceWhenTheScreenChanges) {
  auto& rt = MakeRect(canvas.transform(), "gem", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
  ExpectCorners(rt, {970, 1810}, {1070, 1910});
  input.SetScreenSize({1080, 2340});  // a taller phone: the canvas grows taller and a little narrower
  // Read after the screen change, because the expected corners hang on the new canvas size.
  const glm::vec2 size = canvas.size();
  ExpectCorners(rt, {size.x - 110, size.y - 110}, {size.x - 10, size.y - 10});
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangle) {
  auto& rt =
      MakeRect(canvas.transform(), "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  EXPECT_NEAR(rt.transform().position().x, 540, 1e-3f);  // world positions are canvas units
  rt.transform().SetPosition({640, 1060, 0});
  // The anchors meet at the canvas centre (540, 960), so moving to (640, 1060) has to read back as
  // (100, 100).
  EXPECT_NEAR(rt.anchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, 100, 1e-3f);
  ExpectCorners(rt, {590, 1010}, {690, 1110});
}

TEST_F(RectTransformTest, TransformRotationAndScaleTurnTheCornersAboutThePivot) {
  auto& rt = MakeRect(canvas.transform(), "r", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  rt.transform().SetLocalScale({2, 2, 1});
  ExpectCorners(rt, {100, 100}, {500, 300});
  // The scale is put back so that the rotation is tested alone. The top-right corner lies (200,
  // 100) from the pivot, and a quarter turn makes that (-100, 200), which from (100, 100) gives
  // (0, 300).
  rt.transform().SetLocalScale({1, 1, 1});
  rt.transform().SetLocalEulerAngles({0, 0, 90});
  const auto c = rt.GetWorldCorners();
  EXPECT_NEAR(c[2].x, 0, 1e-3f);  // the top-right corner turned a quarter to the left of the pivot
  EXPECT_NEAR(c[2].y, 300, 1e-3f);
}

TEST_F(RectTransformTest, ChangingThePivotKeepsTheAnchoredPosition) {
  auto& rt = MakeRect(canvas.transform(), "r", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  rt.SetPivot({0, 0});
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, 0));
  // The pivot stays on the canvas centre and the rectangle shifts around it, from x 490..590 to
  // 540..640.
  ExpectCorners(rt, {540, 960}, {640, 1060});
}

TEST_F(RectTransformTest, WithoutAParentRectangleTheAnchorsMeetAtTheOrigin) {
  GameObject& loose = engine.CreateGameObject("loose");
  auto& rt = loose.AddComponent<RectTransform>();
  rt.SetSizeDelta({50, 20});
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  // With no parent rectangle the stretched anchors span nothing, so the size is the size delta
  // alone.
  EXPECT_EQ(rt.rect().size(), glm::vec2(50, 20));
  EXPECT_EQ(rt.canvas(), nullptr);
}

}  // namespace
}  // namespace engine
