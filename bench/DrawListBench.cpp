// What gathering a race frame's draw list costs the main thread, without a driver: the crowd's
// renderers sorted into batches, culled to the view, their shadow casters sorted to the sun's two
// maps (the small ones joined), and the effects built. The same list the window's renderer builds
// each frame, on the headless race of the benchmarks, so the figure is steady and callgrind can
// count it.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "bench/HeadlessRaceEngine.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowFit.h"
#include "src/race/GameplayController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrameCap = 60 * 120;
constexpr float kAspect = 540.0f / 960.0f;
constexpr int kShadowMapSize = 1024;  // the renderer's sharp map

// The sun's two views as the renderer plans them: the sharp map over the view's first stretch,
// and the course's coarse map over the shadow bounds.
std::vector<glm::mat4> SunViews(engine::Engine& engine, const engine::Camera& camera) {
  std::vector<glm::mat4> views;
  const auto settings = engine.Registered<engine::RenderSettings>();
  if (settings.empty() || !settings.front()->shadows) return views;
  const engine::RenderSettings& look = *settings.front();
  const glm::vec3 sun = engine::Light::SunDirection(engine);
  views.push_back(engine::FitShadow(engine::CameraShadowView(camera, kAspect, look), sun, kShadowMapSize));
  if (look.farShadows && glm::all(glm::greaterThanEqual(look.shadowBoundsMax, look.shadowBoundsMin)))
    views.push_back(engine::FitShadowToBox(look.shadowBoundsMin, look.shadowBoundsMax, sun).viewProjection);
  return views;
}

void BM_DrawListBuild(benchmark::State& state) {
  const int racers = static_cast<int>(state.range(0));
  const bench::ScratchFolder folder("freezeline_drawlistbench_" + std::to_string(racers));
  engine::ManualClock clock;
  engine::Engine engine(clock, 7);
  bench::SetUpHeadlessRace(engine, folder, racers);
  const auto racing = [] {
    const GameplayController* race = GameplayController::Instance();
    return race && race->GameStatus == GAME_STATUS::playing && race->IsBossAllowMoving;
  };
  for (int i = 0; i < kWarmUpFrameCap && !racing(); ++i) {
    clock.Advance(kFrame);
    engine.Frame();
  }
  engine::Camera* camera = engine::Camera::main(engine);
  if (!racing() || !camera) {
    state.SkipWithError("the race never reached a green phase");
    return;
  }
  engine::DrawList list;
  double cpu = 0.0;
  long batches = 0, blended = 0, casters = 0, frame = 0;
  for (auto _ : state) {
    clock.Advance(kFrame);
    engine.Frame();
    const double start = engine::ThreadCpuSeconds();
    const std::vector<glm::mat4> views = SunViews(engine, *camera);
    list.Build(engine, *camera, kAspect, views);
    // The sharp map is drawn every frame, the course's coarse map at most every 15th.
    for (size_t view = 0; view < views.size() && (view == 0 || frame % 15 == 0); ++view)
      casters += static_cast<long>(list.casters(view).size());
    ++frame;
    cpu += engine::ThreadCpuSeconds() - start;
    batches += static_cast<long>(list.opaque().size());
    blended += static_cast<long>(list.blended().size());
  }
  using Counter = benchmark::Counter;
  state.counters["racers"] = racers;
  state.counters["build_cpu_us"] = Counter(cpu * 1e6, Counter::kAvgIterations);
  state.counters["build_cpu_us_per_racer"] = Counter(cpu * 1e6 / racers, Counter::kAvgIterations);
  state.counters["opaque_batches"] = Counter(static_cast<double>(batches), Counter::kAvgIterations);
  state.counters["blended_items"] = Counter(static_cast<double>(blended), Counter::kAvgIterations);
  state.counters["caster_entries_drawn"] = Counter(static_cast<double>(casters), Counter::kAvgIterations);
}
BENCHMARK(BM_DrawListBuild)->ArgName("racers")->Arg(40)->Arg(400)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
