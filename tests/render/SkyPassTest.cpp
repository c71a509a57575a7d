// The sky behind a sunlit course: the sun's shadow maps are drawn first into their own square
// picture, and the sky that follows must still cover the screen as the camera sees it. Drawn on
// SDL's off-screen video driver.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "tests/support/SunlitScene.h"

namespace {

// Every pixel of the picture's top third, where only the sky shows, read with and without the
// shadows: the sky's colours may not depend on whether the sun casts shadows.
TEST(SkyPassTest, TheSkyIsTheSameWhetherOrNotTheSunCastsShadows) {
  std::optional<engine::TextureImage> pictures[2];
  for (const bool shadows : {true, false}) {
    testing_support::SunlitScene scene({50.0f, 30.0f, 0.0f}, {0.0f, 0.0f, 60.0f}, {40.0f, 1.0f, 120.0f});
    scene.look->shadows = shadows;
    scene.look->skyColor = {0.25f, 0.45f, 0.85f, 1.0f};
    auto& pillar = scene.engine.CreateGameObject("Pillar");  // something to cast a shadow
    pillar.transform().SetPosition({0.0f, 1.0f, 8.0f});
    pillar.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(scene.engine).Get("Box"),
                                              engine::Material::Create("Stone", {0.6f, 0.6f, 0.65f, 1.0f}));
    scene.Eye({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    auto frame = testing_support::RenderHiddenWindow(scene.engine, scene.clock, scene.temp.Path(),
                                                     scene.kWidth, scene.kHeight, 0.05);
    if (frame.noDisplay) GTEST_SKIP() << "no GL context here: " << frame.result.message;
    ASSERT_TRUE(frame.picture) << frame.result.message;
    pictures[shadows ? 0 : 1] = std::move(frame.picture);
  }
  int differing = 0;
  for (int y = 0; y < testing_support::SunlitScene::kHeight / 3; ++y)
    for (int x = 0; x < testing_support::SunlitScene::kWidth; ++x)
      if (pictures[0]->At(x, y) != pictures[1]->At(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "sky pixels changed by the shadows";
  const glm::u8vec4 top = pictures[1]->At(5, 2), lower = pictures[1]->At(5, testing_support::SunlitScene::kHeight / 3);
  EXPECT_NE(top, lower) << "the sky fades from overhead to the horizon";
}

}  // namespace
