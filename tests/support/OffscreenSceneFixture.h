#pragma once

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureImage.h"
#include "engine/render/WindowApp.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

/// A headless engine that draws through the whole windowed stack off screen: input, the shipped
/// fonts and a main camera clearing to the background colour. Render() runs a hidden window of
/// the fixture's size and keeps its last frame in `picture`.
class OffscreenSceneFixture : public EngineFixture {
protected:
  OffscreenSceneFixture(int width, int height, glm::vec4 background)
      : width_(width), height_(height), background_(background) {}

  void SetUp() override {
    UseOffscreenGL();
    engine.AddSystem<engine::Input>();
    engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    auto& camera = engine.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().backgroundColor = background_;
  }

  /// Runs frames for the given seconds and reads the last one; false when there is no GL here.
  bool Render(double seconds = 0.05) {
    auto frame = RenderHiddenWindow(engine, clock, temp.Path(), width_, height_, seconds);
    if (frame.noDisplay) return false;
    EXPECT_EQ(frame.result.status, engine::WindowAppStatus::Finished) << frame.result.message;
    EXPECT_TRUE(frame.picture);
    if (frame.picture) picture = std::move(*frame.picture);
    return frame.picture.has_value();
  }
  /// A pixel of the last frame, x from the left and y from the bottom (screen pixels).
  glm::u8vec4 PixelFromBottom(int x, int y) const { return picture.At(x, height_ - 1 - y); }

  engine::tests::TempFolder temp;
  engine::TextureImage picture;

private:
  int width_, height_;
  glm::vec4 background_;
};

}  // namespace testing_support
