// A whole headless race on the race scene with the careful automatic player, at the scene's 40
// racers, at 400 and at 1000: simulated seconds per wall second, and the frame cost split into the physics
// step, the racers' logic (FixedUpdate, Update and routines) and the race controller's late
// movement test (LateUpdate). The crowd's cost per racer is measured against 40-racer races
// played right beside it, pair after pair, each pair in the other order from the last: a seed
// replays the same race, so the pairs differ only by what the machine did meanwhile, and their
// median is the steady figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/HeadlessRaceEngine.h"
#include "engine/core/ThreadCpuClock.h"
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
constexpr int kBaseRacers = 40;
constexpr int kBaseRacesAPair = 3;

/// What one whole race cost: from the boot to the end of the player's race, and the racing alone
/// (the frames from the start of play on), whose cost is the crowd's.
struct RaceRun {
  int64_t frames = 0;
  double simulated = 0.0, wall = 0.0, cpu = 0.0;
  std::vector<double> racingFrameCpu;  ///< seconds, each racing frame's
  bool raced = false;

  /// Processor time per racing frame and racer, in microseconds: the mean of the frames between
  /// the tenth and the ninetieth percentile, so that a burst of another program's work on the
  /// shared caches, which slows a few frames, does not move it.
  double CpuUsPerRacer(int racers) const {
    if (racingFrameCpu.empty()) return 0.0;
    std::vector<double> sorted = racingFrameCpu;
    std::sort(sorted.begin(), sorted.end());
    const size_t cut = sorted.size() / 10;
    double sum = 0.0;
    for (size_t i = cut; i < sorted.size() - cut; ++i) sum += sorted[i];
    return sum * 1e6 / static_cast<double>(sorted.size() - 2 * cut) / racers;
  }
};

/// Boots a fresh game on an empty data folder and plays the race until the player's race is over.
RaceRun PlayRace(int racers, PhaseTimes& times) {
  const bench::ScratchFolder folder("freezeline_racebench_" + std::to_string(racers));
  engine::ManualClock clock;
  engine::Engine engine(clock, 7);
  bench::SetUpHeadlessRace(
      engine, folder, racers, [&](engine::Engine& e) { e.AddSystem<PhaseMark>(times, true); },
      [&](engine::Engine& e) { e.AddSystem<PhaseMark>(times, false); });
  RaceRun run;
  const Clock::time_point start = Clock::now();
  const double cpuStart = engine::ThreadCpuSeconds();
  for (int64_t i = 0; i < kFrameCap; ++i) {
    clock.Advance(kFrame);
    times.mark = Clock::now();
    const double cpuBefore = engine::ThreadCpuSeconds();
    engine.Frame();
    const double frameCpu = engine::ThreadCpuSeconds() - cpuBefore;
    ++run.frames;
    run.simulated += kFrame;
    const GameplayController* race = GameplayController::Instance();
    if (race && race->GameStatus == GAME_STATUS::playing) run.raced = true;
    if (run.raced) run.racingFrameCpu.push_back(frameCpu);
    // The race is over for the player: finished, or dead without a continue.
    if (run.raced && race && race->GameStatus == GAME_STATUS::gameOver) break;
  }
  run.wall = std::chrono::duration<double>(Clock::now() - start).count();
  run.cpu = engine::ThreadCpuSeconds() - cpuStart;
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

void BM_HeadlessRace(benchmark::State& state) {
  const int racers = static_cast<int>(state.range(0));
  const bool paired = racers != kBaseRacers;
  RaceRun total;
  PhaseTimes times, baseTimes;
  std::vector<double> overBase;
  int pair = 0;
  // The first race of a process also pays for what the game loads once; a race before the pairs
  // takes that out of them.
  if (paired) PlayRace(kBaseRacers, baseTimes);
  for (auto _ : state) {
    // Each pair plays the base race first or second in turn, so a drift in the machine's speed
    // weighs on both sides alike.
    // The 40-racer side is the median of a few of its short races, which one busy moment of the
    // machine can slow by half.
    std::vector<double> base;
    bool baseRaced = true;
    const auto playBase = [&] {
      for (int k = 0; k < kBaseRacesAPair; ++k) {
        const RaceRun one = PlayRace(kBaseRacers, baseTimes);
        baseRaced = baseRaced && one.raced;
        base.push_back(one.CpuUsPerRacer(kBaseRacers));
      }
    };
    if (paired && pair % 2 == 0) playBase();
    const RaceRun run = PlayRace(racers, times);
    if (paired && pair % 2 == 1) playBase();
    ++pair;
    if (!run.raced || !baseRaced) {
      state.SkipWithError("the race never started");
      return;
    }
    total.frames += run.frames;
    total.simulated += run.simulated;
    total.wall += run.wall;
    total.cpu += run.cpu;
    total.racingFrameCpu.insert(total.racingFrameCpu.end(), run.racingFrameCpu.begin(), run.racingFrameCpu.end());
    if (paired) overBase.push_back(run.CpuUsPerRacer(racers) / Median(base));
  }
  const double perFrameUs = 1e6 / static_cast<double>(total.frames > 0 ? total.frames : 1);
  state.counters["racers"] = racers;
  state.counters["sim_s"] = total.simulated;
  state.counters["sim_s_per_wall_s"] = total.wall > 0.0 ? total.simulated / total.wall : 0.0;
  state.counters["frame_us"] = total.wall * perFrameUs;
  state.counters["frame_us_per_racer"] = total.wall * perFrameUs / racers;
  state.counters["frame_cpu_us_per_racer"] = total.cpu * perFrameUs / racers;
  state.counters["racing_frame_cpu_us_per_racer"] = total.CpuUsPerRacer(racers);
  // Goal: flat from 40 to 1000 racers (no worse than linear in the crowd), in processor time per
  // racing frame (the wall clock on a shared machine also counts other programs' turns; the boot
  // and the countdown cost the same whatever the crowd): the median over the pairs, with the
  // lowest and highest pair beside it to show how steady it was.
  if (paired) {
    state.counters["per_racer_over_40_x"] = Median(overBase);
    state.counters["per_racer_over_40_lowest_x"] = *std::min_element(overBase.begin(), overBase.end());
    state.counters["per_racer_over_40_highest_x"] = *std::max_element(overBase.begin(), overBase.end());
    state.counters["pairs"] = static_cast<double>(overBase.size());
    state.counters["target_at_most_x"] = 1.0;
  }
  state.counters["physics_us"] = times.physics * perFrameUs;
  state.counters["racers_logic_us"] = times.racers * perFrameUs;
  state.counters["controller_late_us"] = times.controller * perFrameUs;
}
BENCHMARK(BM_HeadlessRace)
    ->Arg(kBaseRacers)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Seven pairs at 400 racers (a race there takes about two seconds), five at 1000 (about ten).
BENCHMARK(BM_HeadlessRace)->Arg(400)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessRace)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
