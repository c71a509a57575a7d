// The fourteen characters side by side, drawn in a hidden window under the race's kind of light:
// seen from the front and from the side, near and far builds. Each one shows in its own cell in
// its own colours. With FREEZELINE_LOOK_DIR set, the sheets are kept there to be looked at
// (scripts/character-sheet.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/CharacterModels.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kColumns = 7, kRows = 2;
constexpr int kCellWidth = 200, kCellHeight = 320;
constexpr int kWidth = kColumns * kCellWidth, kHeight = kRows * kCellHeight;
// The camera looks along +z at the characters' plane from kDistance, its view just holding the
// grid: a cell is kCellMetres tall there.
constexpr float kDistance = 15.2f, kFieldOfView = 20.0f;
const float kCellMetres = 2.0f * kDistance * std::tan(glm::radians(kFieldOfView * 0.5f)) / kRows;
const glm::vec4 kBackground{0.12f, 0.28f, 0.34f, 1.0f};  // deep teal: no character is near it

struct View {
  const char* file;
  float yaw;  // degrees the characters turn away from facing the camera
  bool far;   // the far build in the near one's place
};

// Where character i stands: left to right, the first row on top.
glm::vec3 Spot(int i) {
  const int col = i % kColumns, row = i / kColumns;
  const float across = kCellMetres * kCellWidth / kCellHeight;
  return {(col - (kColumns - 1) * 0.5f) * across, (kRows * 0.5f - 1.0f - row) * kCellMetres + 0.12f, 0.0f};
}

// The cell's mean distance from the background colour (0..255 per channel, summed).
float CoverOfCell(const engine::TextureImage& picture, int i) {
  const int col = i % kColumns, row = i / kColumns;
  int covered = 0, total = 0;
  for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; y += 2)
    for (int x = col * kCellWidth; x < (col + 1) * kCellWidth; x += 2) {
      const glm::u8vec4 p = picture.At(x, y);
      const glm::vec3 d = glm::abs(glm::vec3(p) - glm::vec3(kBackground) * 255.0f);
      covered += d.r + d.g + d.b > 30.0f ? 1 : 0;
      ++total;
    }
  return static_cast<float>(covered) / static_cast<float>(total);
}

TEST(CharacterSheetTest, EveryCharacterShowsInItsCellFromTheFrontAndTheSideNearAndFar) {
  const View views[] = {{"front", 180.0f, false}, {"side", 90.0f, false}, {"front-far", 180.0f, true}};
  for (const View& view : views) {
    SCOPED_TRACE(view.file);
    engine::ManualClock clock;
    engine::Engine engine(clock, 7);
    engine.AddSystem<engine::Input>();
    engine::tests::TempFolder temp;

    auto& look = engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>();
    look.ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};
    look.shadows = false;
    auto& sun = engine.CreateGameObject("Sun");
    // From above, over the camera's right shoulder.
    sun.transform().SetLocalEulerAngles({40.0f, 340.0f, 0.0f});
    sun.AddComponent<engine::Light>().intensity = 0.8f;

    auto& holder = engine.CreateGameObject("Characters");
    for (int i = 0; i < CharacterModels::kCount; ++i) {
      auto& spot = engine.CreateChild(holder.transform(), "Spot");
      spot.transform().SetLocalPosition(Spot(i));
      spot.transform().SetLocalEulerAngles({0.0f, view.yaw, 0.0f});
      auto& model = CharacterModels::Build(engine, spot.transform(), i, CharacterModels::UnlockMaterial());
      auto& renderer = *model.GetComponent<engine::MeshRenderer>();
      // The sheet stands farther off than a race's far distance: each view picks its build itself.
      if (view.far) renderer.mesh = CharacterModels::FarMesh(engine, i);
      renderer.farMesh = nullptr;
    }

    auto& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -kDistance});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = kBackground;

    auto frame = testing_support::RenderHiddenWindow(engine, clock, temp.Path(), kWidth, kHeight, 0.05);
    if (frame.noDisplay) GTEST_SKIP() << "no GL context here: " << frame.result.message;
    ASSERT_TRUE(frame.picture) << frame.result.message;
    if (const char* dir = std::getenv("FREEZELINE_LOOK_DIR"))
      frame.picture->SavePng(std::filesystem::path(dir) / (std::string(view.file) + ".png"), engine.Logger());
    for (int i = 0; i < CharacterModels::kCount; ++i) {
      // A character fills a tenth to two thirds of its cell: drawn, and inside it.
      const float cover = CoverOfCell(*frame.picture, i);
      EXPECT_GT(cover, 0.1f) << CharacterModels::Name(i);
      EXPECT_LT(cover, 0.66f) << CharacterModels::Name(i);
    }
  }
}

}  // namespace
