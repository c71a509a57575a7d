// A whole headless race on the race scene with the careful automatic player, at the scene's 40
// racers, at 400 and at 1000: simulated seconds per wall second, and the frame cost split into the physics
// step, the racers' logic (FixedUpdate, Update and routines) and the race controller's late
// movement test (LateUpdate).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/HeadlessRaceEngine.h"
#include "engine/core/EngineSystem.h"
#include "src/race/GameplayController.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Wall time spent in each stretch of the frame, in seconds.
struct PhaseTimes {
  double physics = 0.0;     ///< the physics steps and their contact callbacks
  double racers = 0.0;      ///< FixedUpdate, Start, Update, routines and timed calls
  double controller = 0.0;  ///< LateUpdate, where the race controller runs its movement test
  Clock::time_point mark;
};

/// Notes the time at every phase it sees; added once before and once after the physics world, so
/// the stretches between its marks are the parts of the frame.
class PhaseMark final : public engine::EngineSystem {
public:
  PhaseMark(PhaseTimes& times, bool beforePhysics) : times_(times), beforePhysics_(beforePhysics) {}
  void Run(engine::FramePhase phase, engine::Engine&) override {
    const Clock::time_point now = Clock::now();
    const double since = std::chrono::duration<double>(now - times_.mark).count();
    using engine::FramePhase;
    if (beforePhysics_) {
      // Before a step the stretch since the last mark was FixedUpdate; before the routines'
      // phase it was Start, Update and the routines; before drawing it was LateUpdate.
      if (phase == FramePhase::PhysicsStep || phase == FramePhase::Routines) times_.racers += since;
      if (phase == FramePhase::Draw) times_.controller += since;
    } else if (phase == FramePhase::PhysicsStep) {
      times_.physics += since;
    }
    times_.mark = now;
  }

private:
  PhaseTimes& times_;
  bool beforePhysics_;
};

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kFrameCap = 60 * 60 * 10;

void BM_HeadlessRace(benchmark::State& state) {
  const int racers = static_cast<int>(state.range(0));
  const bench::ScratchFolder folder("freezeline_racebench_" + std::to_string(racers));
  double simulated = 0.0, wall = 0.0, cpu = 0.0;
  PhaseTimes times;
  int64_t frames = 0;
  for (auto _ : state) {
    folder.Reset();
    engine::ManualClock clock;
    engine::Engine engine(clock, 7);
    bench::SetUpHeadlessRace(
        engine, folder, racers, [&](engine::Engine& e) { e.AddSystem<PhaseMark>(times, true); },
        [&](engine::Engine& e) { e.AddSystem<PhaseMark>(times, false); });
    const Clock::time_point start = Clock::now();
    const double cpuStart = bench::ThreadSeconds();
    bool raced = false;
    for (int64_t i = 0; i < kFrameCap; ++i) {
      clock.Advance(kFrame);
      times.mark = Clock::now();
      engine.Frame();
      ++frames;
      simulated += kFrame;
      const GameplayController* race = GameplayController::Instance();
      if (race && race->GameStatus == GAME_STATUS::playing) raced = true;
      // The race is over for the player: finished, or dead without a continue.
      if (raced && race && race->GameStatus == GAME_STATUS::gameOver) break;
    }
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += bench::ThreadSeconds() - cpuStart;
    if (!raced) state.SkipWithError("the race never started");
  }
  const double perFrameUs = 1e6 / static_cast<double>(frames > 0 ? frames : 1);
  state.counters["racers"] = racers;
  state.counters["sim_s"] = simulated;
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["frame_us"] = wall * perFrameUs;
  // Goal: flat from 40 to 1000 racers (no worse than linear in the crowd), measured against the
  // 40-racer race of the same run, in processor time (the wall clock on a shared machine also
  // counts other programs' turns).
  const double perRacer = cpu * perFrameUs / racers;
  static double perRacerAt40 = 0.0;
  if (racers == 40) perRacerAt40 = perRacer;
  state.counters["frame_us_per_racer"] = wall * perFrameUs / racers;
  state.counters["frame_cpu_us_per_racer"] = perRacer;
  if (perRacerAt40 > 0.0) {
    state.counters["per_racer_over_40_x"] = perRacer / perRacerAt40;
    state.counters["target_at_most_x"] = 1.0;
  }
  state.counters["physics_us"] = times.physics * perFrameUs;
  state.counters["racers_logic_us"] = times.racers * perFrameUs;
  state.counters["controller_late_us"] = times.controller * perFrameUs;
}
BENCHMARK(BM_HeadlessRace)->Arg(40)->Arg(400)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
