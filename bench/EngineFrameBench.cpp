// Per-frame cost of the engine itself: many behaviours with an empty Update, many routines
// parked on a long wait.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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

class Counter : public engine::MonoBehaviour {
public:
  void Update() override { ++updates; }
  int updates = 0;
};

// A whole engine frame of behaviours that only have an Update, against a plain loop of the same
// virtual calls on the same objects, timed alternately in one run so the machine's load hits both
// alike. Goal: the frame costs at most 5 x the plain loop.
void BM_UpdateDispatchAgainstPlainLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Engine engine(clock, 1);
  std::vector<engine::Component*> plain;
  for (int i = 0; i < count; ++i) plain.push_back(&engine.CreateGameObject("counter").AddComponent<Counter>());
  clock.Advance(1.0 / 60.0);
  engine.Frame();  // first frame runs every Start
  double frameSeconds = 0.0, plainSeconds = 0.0;
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    const Clock::time_point a = Clock::now();
    engine.Frame();
    const Clock::time_point b = Clock::now();
    for (engine::Component* c : plain) c->Update();
    benchmark::ClobberMemory();
    const Clock::time_point c = Clock::now();
    frameSeconds += std::chrono::duration<double>(b - a).count();
    plainSeconds += std::chrono::duration<double>(c - b).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["behaviours"] = count;
  state.counters["frame_us"] = frameSeconds / n * 1e6;
  state.counters["plain_loop_us"] = plainSeconds / n * 1e6;
  state.counters["frame_over_plain_x"] = plainSeconds > 0.0 ? frameSeconds / plainSeconds : 0.0;
  state.counters["target_at_most_x"] = 5.0;
}
BENCHMARK(BM_UpdateDispatchAgainstPlainLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
