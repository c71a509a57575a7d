#include "src/tools/ToolHelper.h"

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

}  // namespace
