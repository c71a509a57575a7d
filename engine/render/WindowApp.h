#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/GraphicsQuality.h"

namespace engine {

class Engine;
class ManualClock;

/// How the windowed game runs.
struct WindowAppOptions {
  std::string title = "Freezeline";
  int width = 540;      ///< window width in screen points
  int height = 960;     ///< window height in screen points
  bool hidden = false;  ///< run without showing the window (scripted screenshots)
  /// When set, a PNG of the frame is written here once screenshotSeconds have passed, and the
  /// run ends (exit code 0, or 1 when the file cannot be written).
  std::optional<std::filesystem::path> screenshotPath;
  double screenshotSeconds = 0.0;  ///< seconds of run time before the screenshot
  /// Fixed frames: when set (it must be the clock the engine was made with), the run advances it
  /// by exactly 1/60 s before every frame, so a run is reproducible and screenshotSeconds counts
  /// frames of 1/60 s. When null the engine is expected to run on a RealClock.
  ManualClock* fixedClock = nullptr;
  /// Packed data: PNG textures are read from assetsDir/"Textures", WAV sounds from
  /// assetsDir/"Sounds". Empty: the working folder.
  std::filesystem::path assetsDir;
  int64_t maxFrames = 0;  ///< stop after this many frames; 0: run until quit
  GraphicsQuality graphics = GraphicsQuality::High;  ///< low leaves out the expensive passes
};

/// How a windowed run ended.
enum class WindowAppStatus {
  Finished,   ///< the player quit, the screenshot was taken or maxFrames ran; see exitCode
  NoDisplay,  ///< no window or GL context could be made; nothing ran, run headless instead
  Failed,     ///< the window opened but drawing could not start (shaders refused)
};

struct WindowAppResult {
  WindowAppStatus status = WindowAppStatus::Finished;
  int exitCode = 0;     ///< for the process
  std::string message;  ///< why, when the status is not Finished
};

/// Runs an engine that is already set up (systems added, scenes registered, first scene loaded)
/// in a window: opens the window, adds the GL renderer, installs SDL sound and vibration into
/// PlatformServices (keeping the silent ones where the device has none), reads the window's
/// events before every frame and runs frames until the player quits. Input must already be among
/// the engine's systems for touches and keys to arrive; the event pump is polled just before each
/// Engine::Frame, so events reach the frame that follows them.
///
/// An InputScript among the systems gets its screenshots taken: each is a PNG of the frame its
/// action plays in, written once that frame is drawn, and the run goes on. A run on the fixed
/// clock whose script takes screenshots is not paced to 60 frames a second. When one cannot be
/// written the run still goes on, and ends with exit code 1.
///
/// On return the window is closed, the GL renderer stays in the engine but draws nothing, and the
/// silent sound and haptics are back in place: the engine may go on headless.
class WindowApp {
public:
  WindowApp(Engine& engine, WindowAppOptions options);

  WindowAppResult Run();

  static constexpr double kFixedFrame = 1.0 / 60.0;  ///< seconds per frame on a fixed clock

private:
  bool ScreenshotDue(int64_t frames, double elapsed) const;

  Engine& engine_;
  WindowAppOptions options_;
};

}  // namespace engine
