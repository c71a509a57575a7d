/*
 * Runs ToolHelper's scene helpers against the engine that the fixture provides. Each test builds a
 * few objects, calls one helper and reads the resulting state back from the objects. The delayed
 * activation tests also need a TweenSystem, added before the helper is called, and they let time
 * pass by running frames.
 */
#include "src/tools/ToolHelper.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

class ToolHelperSceneTest : public testing_support::EngineFixture {};

TEST_F(ToolHelperSceneTest, SetDefaultTransformActivatesAndResetsPlaceAndScaleOnly) {
  auto& parent = engine.CreateGameObject("parent");
  // With the parent away from the origin, a child found at (5, 0, 0) in world space proves that
  // its local position became zero.
  parent.transform().SetPosition({5, 0, 0});
  auto& child = engine.CreateChild(parent.transform(), "child");
  child.SetActive(false);
  child.transform().SetLocalPosition({1, 2, 3});
  child.transform().SetLocalScale({4, 4, 4});
  // Rotation is set only to show that the helper leaves it alone: the 90 degrees must still be
  // there afterwards.
  child.transform().SetLocalEulerAngles({0, 90, 0});
  ToolHelper::SetDefaultTransform(child.transform());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(child.transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(child.transform().localScale(), glm::vec3(1));
  EXPECT_NEAR(child.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ToolHelperSceneTest, DelaySetActiveWaitsInRealTime) {
  engine.AddSystem<engine::TweenSystem>();
  auto& go = engine.CreateGameObject("panel");
  // Game time stands still, so only a delay counted in real seconds can end.
  engine.Time().timeScale = 0.0;
  ToolHelper::DelaySetActive(go, false, 1.5f);
  // 1.5 s are 90 frames of 1/60 s. The checks after 89 and 91 frames leave room for rounding in
  // the summed time.
  RunFrames(89);
  EXPECT_TRUE(go.activeSelf());
  RunFrames(2);
  EXPECT_FALSE(go.activeSelf());
}

TEST_F(ToolHelperSceneTest, DelaySetActiveOnADestroyedObjectDoesNothing) {
  engine.AddSystem<engine::TweenSystem>();
  auto& go = engine.CreateGameObject("panel");
  ToolHelper::DelaySetActive(go, false, 0.5f);
  // The object goes before its half second is over, and the 60 frames below run well past that
  // moment.
  engine.Destroy(&go);
  RunFrames(60);
  EXPECT_TRUE(engine.Objects().empty());
}

TEST_F(ToolHelperSceneTest, SetRectTransformCopiesThePlacement) {
  auto& canvas = engine.CreateGameObject("canvas");
  canvas.AddComponent<engine::Canvas>();
  // The explicit reference return type matters: a deduced one would drop the reference and return
  // a copy of the component.
  auto make = [&](const char* name) -> engine::RectTransform& {
    auto& go = engine.CreateChild(canvas.transform(), name);
    return go.AddComponent<engine::RectTransform>();
  };
  auto& target = make("target");
  target.SetAnchorMin({0.2f, 0.1f});
  target.SetAnchorMax({0.8f, 0.9f});
  target.SetPivot({0.0f, 1.0f});
  target.SetOffsetMin({10, 20});
  target.SetOffsetMax({-30, -40});
  target.transform().SetLocalScale({2, 2, 1});
  auto& copy = make("copy");
  ToolHelper::SetRectTransform(copy, target);
  EXPECT_EQ(copy.anchorMin(), target.anchorMin());
  EXPECT_EQ(copy.anchorMax(), target.anchorMax());
  EXPECT_EQ(copy.pivot(), target.pivot());
  EXPECT_EQ(copy.transform().localScale(), glm::vec3(2, 2, 1));
  // The pivot is copied last, as the game's order has it, so the size matches while the
  // rectangle sits where the copy's own pivot put it.
  EXPECT_EQ(copy.sizeDelta(), target.sizeDelta());
  // Both rectangles hang under the same canvas, so equal anchors and equal sizeDelta must also
  // give equal widths.
  EXPECT_EQ(copy.rect().width, target.rect().width);
}

}  // namespace
