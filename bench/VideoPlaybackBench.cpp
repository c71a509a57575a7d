// Main-thread cost of a playing 540 x 960 cross-promotion video, one new picture per frame: the
// player's frame step (taking the picture due from the decoder's queue and swapping it into the
// texture) and, with GL, the upload of that picture to the GPU. The decoding itself runs on the
// player's worker thread and is not counted: the figure is the thread CPU time of the main
// thread, so time spent waiting for the worker costs nothing. Counters per frame: main-thread CPU
// in milliseconds, and the pictures shown (1 when every frame gets a new one).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/GLUITextures.h"
#include "engine/render/Window.h"
#include "engine/ui/UITexture.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TestMedia.h"

namespace {

constexpr double kVideoFrame = 1.0 / 30.0;  // the clip's rate: every frame is due a new picture

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A 540 x 960 H.264 clip of moving test pictures at 30 frames a second, made once per run.
std::filesystem::path Clip() {
  const auto folder = std::filesystem::temp_directory_path() / "freezeline_videobench";
  const auto path = folder / "clip_540x960.mp4";
  if (std::filesystem::exists(path)) return path;
  std::filesystem::create_directories(folder);
  testing_support::RunFfmpeg(
      "-f lavfi -i testsrc2=s=540x960:r=30:d=10 -f lavfi -i sine=f=440:d=10 -c:v libx264 -preset veryfast "
      "-pix_fmt yuv420p -c:a aac",
      path);
  return path;
}

void BM_VideoPlayback540x960(benchmark::State& state) {
  const bool upload = state.range(0) != 0;
  const auto clip = Clip();
  if (!std::filesystem::exists(clip)) {
    state.SkipWithError("could not make the clip (needs the ffmpeg tool)");
    return;
  }
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GLUITextures> gpu;
  if (upload) {
    testing_support::UseOffscreenGL();
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    window = engine::Window::Open(options, error);
    if (!window) {
      state.SkipWithError(("no GL here: " + error).c_str());
      return;
    }
    gpu = std::make_unique<engine::GLUITextures>();
  }
  {
    engine::ManualClock clock;
    engine::Engine engine(clock, 1);
    engine::PlatformConfig config;
    config.dataDir = clip.parent_path();
    config.assetsDir = FREEZELINE_ASSETS_DIR;
    engine.AddSystem<engine::PlatformServices>(engine.Logger(), config);
    auto texture = std::make_shared<engine::UITexture>(2, 2);
    texture->mipmaps = false;
    auto& player = engine.CreateGameObject("video").AddComponent<engine::VideoPlayer>();
    player.url = clip.string();
    player.isLooping = true;
    player.targetTexture = texture;
    player.Play();
    for (int i = 0; i < 10; ++i) {  // opened, sound decoded, first pictures queued
      clock.Advance(kVideoFrame);
      engine.Frame();
    }
    const int64_t shownBefore = player.framesShown();
    double cpu = 0.0;
    for (auto _ : state) {
      clock.Advance(kVideoFrame);
      const double start = ThreadCpuSeconds();
      engine.Frame();
      if (gpu) {
        gpu->Picture(texture);
        glFinish();
      }
      cpu += ThreadCpuSeconds() - start;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["main_cpu_ms_per_frame"] = cpu / frames * 1e3;
    state.counters["pictures_per_frame"] = static_cast<double>(player.framesShown() - shownBefore) / frames;
    state.SetLabel(upload ? "with GL upload: " + window->Description() : "headless, no upload");
  }
  gpu.reset();
  window.reset();
}
BENCHMARK(BM_VideoPlayback540x960)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
