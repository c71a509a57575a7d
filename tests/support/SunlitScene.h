#pragma once

#include <optional>
#include <string>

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

namespace testing_support {

/// Mean brightness (0..255) of the 5 x 5 patch of a rendered picture (top row first, size pixels)
/// round the spot where a world point shows through the camera.
inline float PatchBrightness(const engine::TextureImage& picture, const engine::Camera& camera,
                             const glm::vec3& world, const glm::ivec2& size) {
  const glm::vec3 screen = camera.WorldToScreenPoint(world, glm::vec2(size));
  const int cx = static_cast<int>(screen.x), cy = size.y - 1 - static_cast<int>(screen.y);
  float sum = 0.0f;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const glm::u8vec4 p = picture.At(cx + dx, cy + dy);
      sum += (static_cast<float>(p.r) + p.g + p.b) / 3.0f;
    }
  return sum / 25.0f;
}

/// A scene for pictures of the sun's shadows: an engine on a manual clock, the race's shadow look
/// (shadows of strength 0.6, the caller sets the rest), a sun at the given angles, a box of sand
/// that casts nothing, and a camera. Shoot() draws it in a hidden window and reads the brightness
/// of two spots on the ground.
struct SunlitScene {
  static constexpr int kWidth = 270, kHeight = 480;

  SunlitScene(const glm::vec3& sunEuler, const glm::vec3& groundCenter, const glm::vec3& groundSize) {
    engine.AddSystem<engine::Input>();
    look = &engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>();
    look->ambientLight = {0.4f, 0.42f, 0.48f, 1.0f};
    look->shadows = true;
    look->shadowStrength = 0.6f;
    auto& sun = engine.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles(sunEuler);
    sun.AddComponent<engine::Light>().intensity = 0.85f;
    auto sand = engine::Material::Create("Sand", {0.85f, 0.72f, 0.52f, 1.0f});
    sand->castShadows = false;
    auto& ground = engine.CreateGameObject("Ground");
    ground.transform().SetPosition(groundCenter - glm::vec3(0.0f, 0.5f, 0.0f));
    ground.transform().SetLocalScale({groundSize.x, 1.0f, groundSize.z});
    ground.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Box"), sand);
  }

  engine::Camera& Eye(const glm::vec3& position, const glm::vec3& euler) {
    auto& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(position);
    eye.transform().SetLocalEulerAngles(euler);
    camera = &eye.AddComponent<engine::Camera>();
    return *camera;
  }

  struct Shot {
    bool noDisplay = false;
    std::string message;          ///< why there is no picture
    std::optional<float> shadowed, open;  ///< 0..255; unset without a picture
  };
  /// Draws a few frames at the given graphics and reads the two spots (world points on the ground).
  Shot Shoot(engine::GraphicsQuality graphics, const glm::vec3& inShadow, const glm::vec3& openGround) {
    auto frame = RenderHiddenWindow(engine, clock, temp.Path(), kWidth, kHeight, 0.05, graphics);
    Shot shot{frame.noDisplay, frame.result.message, {}, {}};
    if (frame.picture && camera) {
      shot.shadowed = PatchBrightness(*frame.picture, *camera, inShadow, {kWidth, kHeight});
      shot.open = PatchBrightness(*frame.picture, *camera, openGround, {kWidth, kHeight});
    }
    return shot;
  }

  engine::ManualClock clock;
  engine::Engine engine{clock, 7};
  engine::tests::TempFolder temp;
  engine::RenderSettings* look = nullptr;
  engine::Camera* camera = nullptr;
};

/// The shadow takes 0.6 of the direct light: shadowed ground keeps about two thirds of its
/// brightness; without the shadow the two spots read the same.
inline void ExpectShadow(const SunlitScene::Shot& shot, bool darker) {
  ASSERT_TRUE(shot.shadowed && shot.open) << shot.message;
  ASSERT_GT(*shot.open, 60.0f) << "the open ground is lit";
  if (darker)
    EXPECT_LT(*shot.shadowed, *shot.open * 0.8f) << *shot.shadowed << " vs " << *shot.open;
  else
    EXPECT_NEAR(*shot.shadowed, *shot.open, *shot.open * 0.03f);
}

}  // namespace testing_support
