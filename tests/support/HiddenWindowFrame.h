#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/TextureImage.h"
#include "engine/render/WindowApp.h"
#include "tests/support/OffscreenGL.h"

namespace testing_support {

/// What a hidden window drew for a test: the last frame's picture, or why there is none.
struct HiddenWindowFrame {
  bool noDisplay = false;  ///< no GL context here: the test skips
  engine::WindowAppResult result;
  std::optional<engine::TextureImage> picture;
};

/// Runs the engine in a hidden off-screen window of this size on the manual clock for the given
/// seconds of frames and reads the picture of the last one, written into folder (which is also
/// the window's assets folder), at the given graphics quality.
inline HiddenWindowFrame RenderHiddenWindow(engine::Engine& engine, engine::ManualClock& clock,
                                            const std::filesystem::path& folder, int width, int height,
                                            double seconds,
                                            engine::GraphicsQuality graphics = engine::GraphicsQuality::High) {
  UseOffscreenGL();
  engine::WindowAppOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.fixedClock = &clock;
  options.assetsDir = folder;
  options.screenshotPath = folder / "frame.png";
  options.screenshotSeconds = seconds;
  options.graphics = graphics;
  HiddenWindowFrame frame;
  {
    [[maybe_unused]] MesaLeakPause pause;
    frame.result = engine::WindowApp(engine, options).Run();
  }
  frame.noDisplay = frame.result.status == engine::WindowAppStatus::NoDisplay;
  if (frame.result.status == engine::WindowAppStatus::Finished)
    frame.picture = engine::TextureImage::Load(*options.screenshotPath, engine.Logger());
  return frame;
}

}  // namespace testing_support
