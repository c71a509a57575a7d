#include "engine/render/WindowApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/haptics/SdlHaptics.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLUIOverlay.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Puts the SDL back-ends into the platform services for the run and the silent ones back after
// it, while SDL is still up.
class DeviceBackends {
public:
  DeviceBackends(Engine& engine, const std::filesystem::path& soundFolder)
      : platform_(engine.GetSystem<PlatformServices>()) {
    if (!platform_) return;
    auto& clips = AudioClipLibrary::Of(engine);
    clips.SetFolder(soundFolder);
    if (auto audio = SdlAudioOutput::Open(clips, engine.Logger())) {
      platform_->SetAudio(std::move(audio));
      audio_ = true;
    }
    if (auto haptics = SdlHaptics::Open(engine.Logger())) {
      platform_->SetHaptics(std::move(haptics));
      haptics_ = true;
    }
  }
  ~DeviceBackends() {
    if (audio_) platform_->SetAudio(std::make_unique<NullAudioOutput>());
    if (haptics_) platform_->SetHaptics(std::make_unique<NullHaptics>());
  }
  DeviceBackends(const DeviceBackends&) = delete;
  DeviceBackends& operator=(const DeviceBackends&) = delete;

private:
  PlatformServices* platform_;
  bool audio_ = false, haptics_ = false;
};

// Pictures the frames an input script asks for: the script names a file at the start of a frame,
// and the picture is taken once that frame is drawn.
class ScriptedScreenshots {
public:
  explicit ScriptedScreenshots(Engine& engine) : script_(engine.GetSystem<InputScript>()) {
    if (script_)
      script_->SetScreenshotHandler([this](const std::filesystem::path& file) { pending_.push_back(file); });
  }
  ~ScriptedScreenshots() {
    if (script_) script_->SetScreenshotHandler(nullptr);
  }
  ScriptedScreenshots(const ScriptedScreenshots&) = delete;
  ScriptedScreenshots& operator=(const ScriptedScreenshots&) = delete;

  bool Expected() const { return script_ && script_->TakesScreenshots(); }
  void SaveDrawnFrame(GLRenderer& renderer) {
    for (const auto& file : pending_) failed_ = !renderer.SaveScreenshot(file) || failed_;
    pending_.clear();
  }
  bool AnyFailed() const { return failed_; }

private:
  InputScript* script_;
  std::vector<std::filesystem::path> pending_;
  bool failed_ = false;
};

// Stops drawing before the GL context goes away.
struct RendererShutdown {
  GLRenderer& renderer;
  ~RendererShutdown() { renderer.Shutdown(); }
};
}  // namespace

WindowApp::WindowApp(Engine& engine, WindowAppOptions options)
    : engine_(engine), options_(std::move(options)) {}

bool WindowApp::ScreenshotDue(int64_t frames, double elapsed) const {
  if (!options_.screenshotPath) return false;
  if (options_.fixedClock)
    return frames >= std::max<int64_t>(1, std::llround(options_.screenshotSeconds / kFixedFrame));
  return frames >= 1 && elapsed >= options_.screenshotSeconds;
}

WindowAppResult WindowApp::Run() {
  Log& log = engine_.Logger();
  std::string error;
  WindowOptions windowOptions;
  windowOptions.title = options_.title;
  windowOptions.width = options_.width;
  windowOptions.height = options_.height;
  windowOptions.hidden = options_.hidden;
  std::unique_ptr<Window> window = Window::Open(windowOptions, error);
  if (!window) return {WindowAppStatus::NoDisplay, 0, error};
  const glm::ivec2 pixels = window->DrawableSize();
  log.Info("window: " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) + " pixels, " +
           window->Description());

  GLRenderer* renderer = nullptr;
  try {
    renderer = &engine_.AddSystem<GLRenderer>(*window, log, options_.assetsDir / "Textures");
  } catch (const std::exception& e) {
    return {WindowAppStatus::Failed, 1, std::string("cannot draw: ") + e.what()};
  }
  RendererShutdown stopDrawing{*renderer};
  renderer->SetQuality(options_.graphics);
  log.Info(std::string("graphics: ") + GraphicsQualityName(options_.graphics));
  GLUIOverlay ui(*renderer, window->IsGles(), log);  // the canvases, over the scene
  DeviceBackends devices(engine_, options_.assetsDir / "Sounds");

  SdlEventPump pump;
  pump.SetPixelScale(static_cast<float>(pixels.x) / static_cast<float>(std::max(window->size().x, 1)));
  if (auto* input = engine_.GetSystem<Input>()) input->SetScreenSize(glm::vec2(pixels));

  ScriptedScreenshots shots(engine_);
  // A fixed-clock screenshot run (the option's, or a script's) goes as fast as it can; otherwise
  // frames keep to 60 a second where the display does not pace them.
  const bool fastForward = options_.fixedClock && (options_.screenshotPath || shots.Expected());
  const bool pace = !window->HasVsync() && !fastForward;
  const double start = SteadySeconds();
  int64_t frames = 0;
  while (!engine_.QuitRequested()) {
    const double frameStart = SteadySeconds();
    pump.Poll(engine_);
    if (options_.fixedClock) options_.fixedClock->Advance(kFixedFrame);
    engine_.Frame();
    ++frames;
    shots.SaveDrawnFrame(*renderer);
    if (ScreenshotDue(frames, SteadySeconds() - start)) {
      const bool saved = renderer->SaveScreenshot(*options_.screenshotPath) && !shots.AnyFailed();
      return {WindowAppStatus::Finished, saved ? 0 : 1, ""};
    }
    if (options_.maxFrames > 0 && frames >= options_.maxFrames) break;
    const double left = kFixedFrame - (SteadySeconds() - frameStart);
    // A frame that was not shown waits for no display, so it keeps to 60 a second here.
    const bool unshown = !fastForward && !renderer->PresentedLastFrame();
    if ((pace || unshown) && left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  if (shots.AnyFailed())
    return {WindowAppStatus::Finished, 1, "a screenshot of the input script could not be written"};
  return {WindowAppStatus::Finished, 0, ""};
}

}  // namespace engine
