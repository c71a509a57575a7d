// The sun's shadow in the rendered picture: a racer standing on open sand darkens the ground its
// shadow falls on, measured in pixels against the sand a metre away; with shadows switched off
// (by the scene, or by the low graphics setting) the two read the same again. Drawn on SDL's
// off-screen video driver; leak checking pauses while the window is open (Mesa keeps a few
// allocations).
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/CharacterModels.h"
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
// The sun 60 degrees up, shining towards +x: a point h metres up the racer throws its shadow
// 0.58 h along +x, so the body's middle (1 m) darkens the sand about 0.6 m right of its feet.
constexpr glm::vec3 kSunEuler{60.0f, 90.0f, 0.0f};
const glm::vec3 kInShadow{0.6f, 0.0f, 0.0f};
const glm::vec3 kOpenSand{0.6f, 0.0f, -1.0f};  // a metre nearer the camera, out of the shadow

// Mean brightness (0..255) of a 5 x 5 patch round a world point on the picture.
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
  bool sceneShadows;
  engine::GraphicsQuality graphics;
  bool darker;
};

TEST(RacerShadowTest, TheGroundUnderAStandingRacerIsDarkerOnlyWhileShadowsAreOn) {
  const Case cases[] = {
      {"shadows on", true, engine::GraphicsQuality::High, true},
      {"low graphics", true, engine::GraphicsQuality::Low, false},
      {"the scene without shadows", false, engine::GraphicsQuality::High, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ManualClock clock;
    engine::Engine engine(clock, 7);
    engine.AddSystem<engine::Input>();
    engine::tests::TempFolder temp;

    auto& look = engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>();
    look.ambientLight = {0.4f, 0.42f, 0.48f, 1.0f};
    look.shadows = c.sceneShadows;
    look.shadowStrength = 0.6f;
    auto& sun = engine.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles(kSunEuler);
    sun.AddComponent<engine::Light>().intensity = 0.85f;

    auto sand = engine::Material::Create("Sand", {0.85f, 0.72f, 0.52f, 1.0f});
    sand->castShadows = false;
    auto& ground = engine.CreateGameObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.transform().SetLocalScale({20.0f, 1.0f, 20.0f});
    ground.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Box"), sand);
    // The racer's model as the race dresses it, shadow stand-in and all.
    auto& racer = engine.CreateGameObject("Racer");
    CharacterModels::Build(engine, racer.transform(), 0, CharacterModels::UnlockMaterial());

    auto& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.3f, 2.5f, -5.0f});
    eye.transform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();

    auto frame = testing_support::RenderHiddenWindow(engine, clock, temp.Path(), kWidth, kHeight, 0.05, c.graphics);
    if (frame.noDisplay) GTEST_SKIP() << "no GL context here: " << frame.result.message;
    ASSERT_TRUE(frame.picture) << frame.result.message;
    const float shadowed = Brightness(*frame.picture, camera, kInShadow);
    const float open = Brightness(*frame.picture, camera, kOpenSand);
    ASSERT_GT(open, 60.0f) << "the open sand is lit";
    if (c.darker)
      // The shadow takes 0.6 of the direct light: the sand keeps about two thirds of its brightness.
      EXPECT_LT(shadowed, open * 0.8f) << shadowed << " vs " << open;
    else
      EXPECT_NEAR(shadowed, open, open * 0.03f);
  }
}

}  // namespace
