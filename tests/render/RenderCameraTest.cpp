/*
 * Checks how a camera turns world points into viewport and screen positions and back into rays,
 * and which camera counts as the main one. Cameras are made as components of new game objects and
 * placed through their transforms. The projection tests compare with values worked out from the
 * field of view, and the last test switches cameras on and off between queries.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class RenderCameraTest : public testing_support::EngineFixture {
protected:
  Camera& MakeCamera(const std::string& name, const glm::vec3& position) {
    auto& go = engine.CreateGameObject(name);
    go.transform().SetPosition(position);
    return go.AddComponent<Camera>();
  }
};

TEST_F(RenderCameraTest, ProjectsPointsOntoTheViewport) {
  auto& camera = MakeCamera("Camera", {0, 0, 0});
  camera.fieldOfView = 60.0f;
  const float aspect = 540.0f / 960.0f;
  // Half the visible height there is 10 * tan(30 degrees), about 5.77 m, so a point that high lies
  // on the top edge. Times the aspect of 0.5625 it gives about 3.25 m to the side edge.
  const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));  // at 10 m ahead
  struct Case {
    glm::vec3 world;
    glm::vec3 expected;  // viewport x, y and distance ahead
  };
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10.0f}},
      {{0, halfHeight, 10}, {0.5f, 1.0f, 10.0f}},
      {{0, -halfHeight, 10}, {0.5f, 0.0f, 10.0f}},
      {{halfHeight * aspect, 0, 10}, {1.0f, 0.5f, 10.0f}},  // x right
      {{-halfHeight * aspect * 0.5f, 0, 10}, {0.25f, 0.5f, 10.0f}},
      {{0, 0, -5}, {0.5f, 0.5f, -5.0f}},  // behind
  };
  for (const auto& c : cases) {
    const glm::vec3 v = camera.WorldToViewportPoint(c.world, aspect);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
  }
}

TEST_F(RenderCameraTest, FollowsItsTransformAndRoundTripsScreenRays) {
  auto& camera = MakeCamera("Camera", {3, 6, -12});
  camera.transform().LookAt({0, 1, 4});
  const glm::vec2 screen(540, 960);
  const glm::vec3 target = camera.WorldToScreenPoint({0, 1, 4}, screen);
  EXPECT_NEAR(target.x, 270.0f, 1e-2f);
  EXPECT_NEAR(target.y, 480.0f, 1e-2f);
  // The target lies on the view axis, so its depth equals the straight distance, sqrt(9 + 25 +
  // 256) or about 17.03.
  EXPECT_NEAR(target.z, glm::distance(glm::vec3(3, 6, -12), glm::vec3(0, 1, 4)), 1e-3f);

  const glm::vec2 touch(100, 700);
  const ScreenRay ray = camera.ScreenPointToRay(touch, screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const glm::vec3 back = camera.WorldToScreenPoint(ray.origin + ray.direction * 25.0f, screen);
  EXPECT_NEAR(back.x, touch.x, 0.05f);
  EXPECT_NEAR(back.y, touch.y, 0.05f);
  EXPECT_GT(back.z, 0.0f);
}

TEST_F(RenderCameraTest, MainCameraPrefersTheTaggedEnabledOne) {
  EXPECT_EQ(Camera::main(engine), nullptr);
  auto& first = MakeCamera("First", {});
  EXPECT_EQ(Camera::main(engine), &first);
  auto& tagged = MakeCamera("Tagged", {});
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(engine), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(engine), &first);
  tagged.SetEnabled(true);
  // The component is enabled again first, so the inactive object alone makes the choice fall back
  // to the untagged camera.
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(engine), &first);
}

}  // namespace
}  // namespace engine
