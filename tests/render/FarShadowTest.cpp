// Shadows far down the course: a tall pillar well beyond the shadow distance (where the detailed
// map stops) darkens the ground its shadow falls on, in the rendered pixels, while the scene asks
// for the coarse course-wide map; without it, or at low graphics, the ground there reads the same
// as open ground. Drawn on SDL's off-screen video driver.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;
// The sun 60 degrees up, shining towards +x: the 12 m pillar (4 m wide, 10 m deep, its near
// face 115 m down the course) throws a shadow 6.9 m long beside it, x 2..8.9, z 115..125.
constexpr glm::vec3 kSunEuler{60.0f, 90.0f, 0.0f};
const glm::vec3 kInShadow{5.0f, 0.0f, 120.0f};
const glm::vec3 kOpenGround{5.0f, 0.0f, 108.0f};  // beside the pillar, but nearer the camera
// The camera high above the start, looking 120 m down the course; shadows in detail reach 40 m.
const glm::vec3 kEye{0.0f, 40.0f, 0.0f};
constexpr float kPitch = 18.4f;
constexpr float kShadowDistance = 40.0f;

float Brightness(const engine::TextureImage& picture, const engine::Camera& camera, const glm::vec3& world) {
  const glm::vec3 screen = camera.WorldToScreenPoint(world, glm::vec2(kWidth, kHeight));
  const int cx = static_cast<int>(screen.x), cy = kHeight - 1 - static_cast<int>(screen.y);  // top row first
  float sum = 0.0f;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const glm::u8vec4 p = picture.At(cx + dx, cy + dy);
      sum += (static_cast<float>(p.r) + p.g + p.b) / 3.0f;
    }
  return sum / 25.0f;
}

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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ManualClock clock;
    engine::Engine engine(clock, 7);
    engine.AddSystem<engine::Input>();
    engine::tests::TempFolder temp;

    auto& look = engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>();
    look.ambientLight = {0.4f, 0.42f, 0.48f, 1.0f};
    look.shadows = true;
    look.shadowDistance = kShadowDistance;
    look.shadowStrength = 0.6f;
    look.shadowBoundsMin = {-20.0f, -0.5f, -10.0f};
    look.shadowBoundsMax = {20.0f, 14.0f, 200.0f};
    look.farShadows = c.farShadows;
    auto& sun = engine.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles(kSunEuler);
    sun.AddComponent<engine::Light>().intensity = 0.85f;

    const auto box = engine::MeshLibrary::Of(engine).Get("Box");
    auto sand = engine::Material::Create("Sand", {0.85f, 0.72f, 0.52f, 1.0f});
    sand->castShadows = false;
    auto& ground = engine.CreateGameObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 95.0f});
    ground.transform().SetLocalScale({40.0f, 1.0f, 210.0f});
    ground.AddComponent<engine::MeshRenderer>(box, sand);
    auto& pillar = engine.CreateGameObject("Pillar");
    pillar.transform().SetPosition({0.0f, 6.0f, 120.0f});
    pillar.transform().SetLocalScale({4.0f, 12.0f, 10.0f});
    pillar.AddComponent<engine::MeshRenderer>(box, engine::Material::Create("Stone", {0.6f, 0.6f, 0.65f, 1.0f}));

    auto& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(kEye);
    eye.transform().SetLocalEulerAngles({kPitch, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    ASSERT_GT(glm::distance(kEye, kInShadow), 3.0f * kShadowDistance) << "well beyond the detailed map";

    auto frame = testing_support::RenderHiddenWindow(engine, clock, temp.Path(), kWidth, kHeight, 0.05, c.graphics);
    if (frame.noDisplay) GTEST_SKIP() << "no GL context here: " << frame.result.message;
    ASSERT_TRUE(frame.picture) << frame.result.message;
    const float shadowed = Brightness(*frame.picture, camera, kInShadow);
    const float open = Brightness(*frame.picture, camera, kOpenGround);
    ASSERT_GT(open, 60.0f) << "the open ground is lit";
    if (c.darker)
      // The shadow takes 0.6 of the direct light, as near the camera.
      EXPECT_LT(shadowed, open * 0.8f) << shadowed << " vs " << open;
    else
      EXPECT_NEAR(shadowed, open, open * 0.03f);
  }
}

}  // namespace
