// Shadows far down the course: a tall pillar well beyond the shadow distance (where the detailed
// map stops) darkens the ground its shadow falls on, in the rendered pixels, while the scene asks
// for the coarse course-wide map; without it, or at low graphics, the ground there reads the same
// as open ground. Drawn on SDL's off-screen video driver.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "tests/support/SunlitScene.h"

namespace {

// The sun 60 degrees up, shining towards +x: the 12 m pillar (4 m wide, 10 m deep, its near
// face 115 m down the course) throws a shadow 6.9 m long beside it, x 2..8.9, z 115..125.
constexpr glm::vec3 kSunEuler{60.0f, 90.0f, 0.0f};
const glm::vec3 kInShadow{5.0f, 0.0f, 120.0f};
const glm::vec3 kOpenGround{5.0f, 0.0f, 108.0f};  // beside the pillar, but nearer the camera
// The camera high above the start, looking 120 m down the course; shadows in detail reach 40 m.
const glm::vec3 kEye{0.0f, 40.0f, 0.0f};
constexpr float kPitch = 18.4f;
constexpr float kShadowDistance = 40.0f;

struct Case {
  const char* what;
  bool farShadows;
  engine::GraphicsQuality graphics;
  bool darker;
};

TEST(FarShadowTest, ATallFigureFarBeyondTheShadowDistanceStandsInItsShadowOnlyWithTheCourseMap) {
  const Case cases[] = {
      {"the course map on", true, engine::GraphicsQuality::High, true},
      {"the course map off", false, engine::GraphicsQuality::High, false},
      {"low graphics", true, engine::GraphicsQuality::Low, false},
  };
  ASSERT_GT(glm::distance(kEye, kInShadow), 3.0f * kShadowDistance) << "well beyond the detailed map";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::SunlitScene scene(kSunEuler, {0.0f, 0.0f, 95.0f}, {40.0f, 1.0f, 210.0f});
    scene.look->shadowDistance = kShadowDistance;
    scene.look->shadowBoundsMin = {-20.0f, -0.5f, -10.0f};
    scene.look->shadowBoundsMax = {20.0f, 14.0f, 200.0f};
    scene.look->farShadows = c.farShadows;
    auto& pillar = scene.engine.CreateGameObject("Pillar");
    pillar.transform().SetPosition({0.0f, 6.0f, 120.0f});
    pillar.transform().SetLocalScale({4.0f, 12.0f, 10.0f});
    pillar.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(scene.engine).Get("Box"),
                                              engine::Material::Create("Stone", {0.6f, 0.6f, 0.65f, 1.0f}));
    scene.Eye(kEye, {kPitch, 0.0f, 0.0f});

    const auto shot = scene.Shoot(c.graphics, kInShadow, kOpenGround);
    if (shot.noDisplay) GTEST_SKIP() << "no GL context here: " << shot.message;
    testing_support::ExpectShadow(shot, c.darker);
  }
}

}  // namespace
