// The sun's shadow in the rendered picture: a racer standing on open sand darkens the ground its
// shadow falls on, measured in pixels against the sand a metre away; with shadows switched off
// (by the scene, or by the low graphics setting) the two read the same again. Drawn on SDL's
// off-screen video driver; leak checking pauses while the window is open (Mesa keeps a few
// allocations).
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/CharacterModels.h"
#include "tests/support/SunlitScene.h"

namespace {

// The sun 60 degrees up, shining towards +x: a point h metres up the racer throws its shadow
// 0.58 h along +x, so the body's middle (1 m) darkens the sand about 0.6 m right of its feet.
constexpr glm::vec3 kSunEuler{60.0f, 90.0f, 0.0f};
const glm::vec3 kInShadow{0.6f, 0.0f, 0.0f};
const glm::vec3 kOpenSand{0.6f, 0.0f, -1.0f};  // a metre nearer the camera, out of the shadow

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
    testing_support::SunlitScene scene(kSunEuler, {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    scene.look->shadows = c.sceneShadows;
    // The racer's model as the race dresses it, shadow stand-in and all.
    auto& racer = scene.engine.CreateGameObject("Racer");
    CharacterModels::Build(scene.engine, racer.transform(), 0, CharacterModels::UnlockMaterial());
    scene.Eye({0.3f, 2.5f, -5.0f}, {22.0f, 0.0f, 0.0f});

    const auto shot = scene.Shoot(c.graphics, kInShadow, kOpenSand);
    if (shot.noDisplay) GTEST_SKIP() << "no GL context here: " << shot.message;
    testing_support::ExpectShadow(shot, c.darker);
  }
}

}  // namespace
