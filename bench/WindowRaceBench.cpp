// Frame cost of a race drawn through the real GL renderer at the game's 540 x 960, with the
// scene's 40 racers and with 400, under whatever GL the machine has (Mesa's software renderer on a
// machine without a GPU; SDL's off-screen video driver, so no display is needed). The race is run
// by the careful automatic player up to its first green phase, so the frames measured have racers
// on the move. Per frame: wall and CPU time of the whole frame (the game, the draw submission and
// waiting for GL to finish it), the split between those three, and the GL draw calls of the scene
// (the shadow map's among them) and of the user interface, with the goals for main-thread CPU and
// scene draw calls. The second argument is the graphics setting: 1 high (shadows and sky, the
// default: the goals are for this one), 0 low; the difference is those passes' cost. The third,
// when 1, gives racers whose models have no far mesh of their own a coarse stand-in from here
// (bench_far_meshes counts them), to show what far meshes save. Where the driver runs GL on a
// thread of its own (driver_thread), the draw submission only queues the calls and the wait for GL
// holds that thread's work; main_thread_cpu_ms is what the game's thread itself spends.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <map>
#include <string>

#include "content/GameScenes.h"
#include "content/RaceScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLUIRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "src/race/GameplayController.h"
#include "src/race/RaceAutoPlayer.h"
#include "tests/support/OffscreenGL.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Boot, home, the race's board-in and countdown: far less than this before the first green.
constexpr int kWarmUpFrameCap = 60 * 120;

/// Notes when the draw phase begins; added just before the renderer, so the stretch from the
/// start of a frame to this mark is the game's share of it.
class DrawMark final : public engine::EngineSystem {
public:
  void Run(engine::FramePhase phase, engine::Engine&) override {
    if (phase == engine::FramePhase::Draw) at = SteadyClock::now();
  }
  SteadyClock::time_point at;
};

// A capsule of a model's size in its average colour: about a twentieth of a character's vertices.
std::shared_ptr<const engine::Mesh> CoarseStandIn(const engine::Mesh& model) {
  const engine::MeshBounds bounds = model.Bounds();
  const glm::vec3 size = bounds.size();
  const float radius = 0.4f * std::min(size.x, size.z);
  engine::Mesh capsule = engine::MeshLibrary::Capsule(radius, std::max(size.y, 2.0f * radius), 10, 3);
  glm::vec4 colour(0.0f);
  for (const auto& v : model.vertices()) colour += v.color;
  if (!model.vertices().empty()) colour /= static_cast<float>(model.vertices().size());
  for (auto& v : capsule.vertices()) v.position += bounds.center();
  capsule.SetColor(colour);
  return std::make_shared<const engine::Mesh>(std::move(capsule));
}

double Seconds(SteadyClock::time_point from, SteadyClock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// CPU time of the calling thread, seconds: the game and the GL submission run on it, while
// Mesa's software rasteriser may work on threads of its own (counted by the process CPU time).
using engine::ThreadCpuSeconds;

/// The game as the player runs it, headless but for the GL renderer and its interface overlay.
class WindowedRace {
public:
  WindowedRace(int racers, const std::filesystem::path& dataDir, engine::GraphicsQuality graphics)
      : engine_(clock_, 7), graphics_(graphics) {
    engine::PlatformConfig platform;
    platform.dataDir = dataDir.string();
    platform.assetsDir = FREEZELINE_ASSETS_DIR;
    engine_.AddSystem<engine::PlatformServices>(engine_.Logger(), platform);
    input_ = &engine_.AddSystem<engine::Input>();
    engine::EventSystem::Install(engine_);
    engine::FontLibrary::Install(engine_, FREEZELINE_ASSETS_DIR);
    engine_.AddSystem<engine::TweenSystem>();
    engine_.AddSystem<engine::PhysicsWorld>(engine_);
    RegisterGameScenes(engine_);
    engine_.RegisterScene(static_cast<int>(SceneIndex::Race), "Race",
                          [racers](engine::Engine& e) { BuildRaceSceneWithRacers(e, racers); });
  }
  ~WindowedRace() {
    // GL objects go while the context is still there; the engine outlives the window.
    if (renderer_) {
      renderer_->SetDrawOverlay({});
      ui_.reset();
      renderer_->Shutdown();
    }
    window_.reset();
  }
  WindowedRace(const WindowedRace&) = delete;
  WindowedRace& operator=(const WindowedRace&) = delete;

  /// Opens the window and adds the renderer; false with the reason when there is no GL here.
  bool OpenWindow(std::string& error) {
    testing_support::UseOffscreenGL();
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;  // the frame time is the work, never the display's pace
    window_ = engine::Window::Open(options, error);
    if (!window_) return false;
    try {
      drawMark_ = &engine_.AddSystem<DrawMark>();
      renderer_ = &engine_.AddSystem<engine::GLRenderer>(
          *window_, engine_.Logger(), std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Textures");
      renderer_->SetQuality(graphics_);
      ui_ = std::make_unique<engine::GLUIRenderer>(window_->IsGles());
    } catch (const std::exception& e) {
      error = std::string("cannot draw: ") + e.what();
      return false;
    }
    renderer_->SetDrawOverlay([this](engine::Engine& engine, const glm::ivec2& size) {
      if (engine::GLTextureCache* textures = renderer_->Textures()) ui_->Draw(engine, size, *textures);
    });
    input_->SetScreenSize(glm::vec2(window_->DrawableSize()));
    return true;
  }

  /// Boots the game with the automatic player and runs frames until racers may move in a race.
  /// Kept out of line so a profile of the benchmark can tell the warm-up from the measured frames.
  [[gnu::noinline]] bool RunToFirstGreen() {
    engine_.LoadSceneNow(static_cast<int>(SceneIndex::Boot));
    engine::GameObject& autoPlayer = engine_.CreateGameObject("AutoPlayer");
    engine_.DontDestroyOnLoad(autoPlayer);
    autoPlayer.AddComponent<RaceAutoPlayer>();
    for (int i = 0; i < kWarmUpFrameCap; ++i) {
      Frame();
      if (Racing()) return true;
    }
    return false;
  }

  /// Whether the race is on with racers allowed to move.
  bool Racing() const {
    const GameplayController* race = GameplayController::Instance();
    return race && race->GameStatus == GAME_STATUS::playing && race->IsBossAllowMoving;
  }

  /// One frame of 1/60 s, drawn and finished by GL.
  void Frame() {
    clock_.Advance(kFrame);
    const SteadyClock::time_point start = SteadyClock::now();
    drawMark_->at = start;
    engine_.Frame();
    const SteadyClock::time_point drawn = SteadyClock::now();
    glFinish();
    const SteadyClock::time_point finished = SteadyClock::now();
    gameSeconds += Seconds(start, drawMark_->at);
    submitSeconds += Seconds(drawMark_->at, drawn);
    finishSeconds += Seconds(drawn, finished);
    sceneDrawCalls += renderer_->DrawCallsLastFrame();
    shadowDrawCalls += renderer_->ShadowDrawCallsLastFrame();
    uiDrawCalls += ui_->DrawCallsLastFrame();
    sceneTriangles += renderer_->TrianglesLastFrame();
    const engine::GLRenderer::PassCosts& costs = renderer_->PassCostsLastFrame();
    passSeconds.drawList += costs.drawList;
    passSeconds.shadowMaps += costs.shadowMaps;
    passSeconds.sky += costs.sky;
    passSeconds.opaque += costs.opaque;
    passSeconds.outlines += costs.outlines;
    passSeconds.blended += costs.blended;
    passSeconds.overlay += costs.overlay;
    passSeconds.present += costs.present;
    shadowTriangles += renderer_->ShadowTrianglesLastFrame();
  }

  /// Clears the sums kept by Frame.
  void ResetSums() {
    gameSeconds = submitSeconds = finishSeconds = 0.0;
    sceneDrawCalls = uiDrawCalls = shadowDrawCalls = 0;
    sceneTriangles = shadowTriangles = 0;
    passSeconds = {};
  }

  std::string Renderer() const { return window_ ? window_->Description() : std::string(); }

  /// Gives every racer whose model has no far mesh yet a coarse one (a capsule of the model's
  /// size in its average colour, drawn beyond kBenchFarDistance), so the figures show what far
  /// meshes save before every character has its own; returns the racers it gave one.
  int GiveTheCrowdFarMeshes() {
    constexpr float kBenchFarDistance = 25.0f;
    std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>> coarse;
    int given = 0;
    for (auto* renderer : engine_.Registered<engine::MeshRenderer>()) {
      if (!renderer->mesh || renderer->farMesh || renderer->mesh->name().rfind("Characters/", 0) != 0) continue;
      std::shared_ptr<const engine::Mesh>& far = coarse[renderer->mesh.get()];
      if (!far) far = CoarseStandIn(*renderer->mesh);
      renderer->farMesh = far;
      renderer->farDistance = kBenchFarDistance;
      ++given;
    }
    return given;
  }

  double gameSeconds = 0.0;    ///< the game's share of the frames since ResetSums, seconds
  double submitSeconds = 0.0;  ///< the draw phase and what follows it in the frame, seconds
  double finishSeconds = 0.0;  ///< waiting for GL to finish the frames, seconds
  long sceneDrawCalls = 0;     ///< GL draw calls of the scene since ResetSums
  long uiDrawCalls = 0;        ///< GL draw calls of the user interface since ResetSums
  long shadowDrawCalls = 0;    ///< of the scene's calls, those of the shadow map
  long sceneTriangles = 0;     ///< triangles the scene's calls sent to GL since ResetSums
  long shadowTriangles = 0;    ///< of those, the shadow maps'
  engine::GLRenderer::PassCosts passSeconds;  ///< the renderer's passes, main-thread seconds summed

private:
  engine::ManualClock clock_;
  engine::Engine engine_;
  engine::GraphicsQuality graphics_;
  engine::Input* input_ = nullptr;
  std::unique_ptr<engine::Window> window_;
  DrawMark* drawMark_ = nullptr;
  engine::GLRenderer* renderer_ = nullptr;
  std::unique_ptr<engine::GLUIRenderer> ui_;
};

void BM_WindowRace(benchmark::State& state) {
  const int racers = static_cast<int>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("freezeline_windowbench_" + std::to_string(racers));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    const auto graphics = state.range(1) ? engine::GraphicsQuality::High : engine::GraphicsQuality::Low;
    WindowedRace race(racers, folder, graphics);
    std::string error;
    if (!race.OpenWindow(error)) {
      state.SkipWithError(("no GL here: " + error).c_str());
    } else if (!race.RunToFirstGreen()) {
      state.SkipWithError("the race never reached a green phase");
    } else {
      const int farMeshes = state.range(2) ? race.GiveTheCrowdFarMeshes() : 0;
      race.ResetSums();
      const double cpuStart = ThreadCpuSeconds();
      long racing = 0;
      for (auto _ : state) {
        race.Frame();
        if (race.Racing()) ++racing;
      }
      const double threadCpu = ThreadCpuSeconds() - cpuStart;
      using Counter = benchmark::Counter;
      const auto perFrameMs = [](double seconds) { return Counter(seconds * 1e3, Counter::kAvgIterations); };
      state.counters["racers"] = racers;
      // 1 when Mesa runs the GL calls on a thread of its own (the window asks for it unless
      // mesa_glthread is set otherwise), so the main thread only queues them.
      const char* driverThread = std::getenv(engine::Window::kDriverThreadSetting);
      state.counters["driver_thread"] = driverThread && std::string(driverThread) == "true" ? 1 : 0;
      state.counters["bench_far_meshes"] = farMeshes;
      state.counters["game_ms"] = perFrameMs(race.gameSeconds);
      state.counters["draw_submit_ms"] = perFrameMs(race.submitSeconds);
      state.counters["gl_finish_ms"] = perFrameMs(race.finishSeconds);
      state.counters["main_thread_cpu_ms"] = perFrameMs(threadCpu);
      state.counters["scene_draw_calls"] =
          Counter(static_cast<double>(race.sceneDrawCalls), Counter::kAvgIterations);
      state.counters["shadow_draw_calls"] =
          Counter(static_cast<double>(race.shadowDrawCalls), Counter::kAvgIterations);
      state.counters["ui_draw_calls"] =
          Counter(static_cast<double>(race.uiDrawCalls), Counter::kAvgIterations);
      state.counters["scene_triangles"] =
          Counter(static_cast<double>(race.sceneTriangles), Counter::kAvgIterations);
      state.counters["shadow_triangles"] =
          Counter(static_cast<double>(race.shadowTriangles), Counter::kAvgIterations);
      // Where the renderer's share of the main thread goes, pass by pass.
      const engine::GLRenderer::PassCosts& pass = race.passSeconds;
      state.counters["pass_draw_list_ms"] = perFrameMs(pass.drawList);
      state.counters["pass_shadow_maps_ms"] = perFrameMs(pass.shadowMaps);
      state.counters["pass_sky_ms"] = perFrameMs(pass.sky);
      state.counters["pass_opaque_ms"] = perFrameMs(pass.opaque);
      state.counters["pass_outlines_ms"] = perFrameMs(pass.outlines);
      state.counters["pass_blended_ms"] = perFrameMs(pass.blended);
      state.counters["pass_overlay_ms"] = perFrameMs(pass.overlay);
      state.counters["pass_present_ms"] = perFrameMs(pass.present);
      state.counters["moving_share"] = Counter(static_cast<double>(racing), Counter::kAvgIterations);
      // Goals: main-thread CPU at most 3 ms a frame with 40 racers and 8 ms with 400; at most 50
      // scene draw calls.
      state.counters["main_thread_cpu_target_ms"] = racers <= 40 ? 3.0 : 8.0;
      state.counters["scene_draw_calls_target"] = 50;
      state.SetLabel(race.Renderer());
    }
  }
  std::filesystem::remove_all(folder);
}
// The CPU column counts every thread of the process, Mesa's rasteriser threads included.
BENCHMARK(BM_WindowRace)
    ->ArgNames({"racers", "high", "far"})
    ->Args({40, 1, 0})
    ->Args({400, 1, 0})
    ->Args({40, 0, 0})
    ->Args({400, 0, 0})
    ->Args({40, 1, 1})
    ->Args({400, 1, 1})
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
