#include "src/tools/ToolHelper.h"

#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

class ToolHelperSceneTest : public testing_support::EngineFixture {};

TEST_F(ToolHelperSceneTest, SetDefaultTransformActivatesAndResetsPlaceAndScaleOnly) {
  auto& parent = engine.CreateGameObject("parent");
  parent.transform().SetPosition({5, 0, 0});
  auto& child = engine.CreateChild(parent.transform(), "child");
  child.SetActive(false);
  child.transform().SetLocalPosition({1, 2, 3});
  child.transform().SetLocalScale({4, 4, 4});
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
  engine.Time().timeScale = 0.0;
  ToolHelper::DelaySetActive(go, false, 1.5f);
  RunFrames(89);
  EXPECT_TRUE(go.activeSelf());
  RunFrames(2);
  EXPECT_FALSE(go.activeSelf());
}

TEST_F(ToolHelperSceneTest, DelaySetActiveOnADestroyedObjectDoesNothing) {
  engine.AddSystem<engine::TweenSystem>();
  auto& go = engine.CreateGameObject("panel");
  ToolHelper::DelaySetActive(go, false, 0.5f);
  engine.Destroy(&go);
  RunFrames(60);
  EXPECT_TRUE(engine.Objects().empty());
}

}  // namespace
