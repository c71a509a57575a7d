// Per-frame cost of the engine itself: many behaviours with an empty Update, many routines
// parked on a long wait.
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"

namespace {

class Idle : public engine::MonoBehaviour {
public:
  void Update() override { ++updates; }
  engine::Routine Park() { co_await engine::WaitSeconds{1e9}; }
  int updates = 0;
};

void BM_FrameWithBehavioursAndWaitingRoutines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Engine engine(clock, 1);
  for (int i = 0; i < count; ++i) {
    auto& idle = engine.CreateGameObject("idle").AddComponent<Idle>();
    idle.StartCoroutine(idle.Park());
  }
  clock.Advance(1.0 / 60.0);
  engine.Frame();  // first frame runs every Start
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  state.counters["behaviours"] = count;
  state.counters["routines"] = count;
}
BENCHMARK(BM_FrameWithBehavioursAndWaitingRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
