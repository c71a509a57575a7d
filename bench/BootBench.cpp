// From start to the first home frame, headless and in a window (Mesa's software GL, SDL's
// off-screen driver), on a save that has been through its first race already: the game time of
// that frame, the process CPU time until it has been drawn and shown, and the window's peak
// memory. Goals: within 1.15 s of game time and 0.2 s of CPU, and at most 100 MB. The memory figure is the process's peak since the run
// began; run this benchmark alone (--benchmark_filter=Boot) for the game's own figure.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameOptions.h"
#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "src/state/SceneIndex.h"
#include "tests/support/OffscreenGL.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS"), or -1.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return -1.0;
}

// The CPU spent from the start until the first home frame has been drawn and shown: read at the
// start of the frame after it, then the run ends.
class FirstFrameWatch : public engine::EngineSystem {
public:
  explicit FirstFrameWatch(double cpuStart) : cpuStart_(cpuStart) {}
  void Arm() { framesLeft_ = 2; }
  void Run(engine::FramePhase phase, engine::Engine& engine) override {
    if (phase != engine::FramePhase::PlatformEvents || framesLeft_ <= 0 || --framesLeft_ > 0) return;
    cpuSeconds_ = ProcessCpuSeconds() - cpuStart_;
    engine.Quit();
  }
  double CpuSeconds() const { return cpuSeconds_; }

private:
  double cpuStart_;
  int framesLeft_ = 0;
  double cpuSeconds_ = -1.0;
};

struct BootFigures {
  double gameSeconds = -1.0;
  double cpuSeconds = -1.0;
};

BootFigures BootToHome(bool windowed, const std::filesystem::path& folder) {
  GameOptions options;
  options.dataDir = folder.string();
  options.seed = 3;
  options.headless = !windowed;
  options.frames = 60 * 3;
  BootFigures figures;
  const double cpuStart = ProcessCpuSeconds();
  GameRunner runner(options);
  engine::Engine& engine = runner.GetEngine();
  auto& watch = engine.AddSystem<FirstFrameWatch>(cpuStart);
  engine.AddSceneLoadedListener([&](int scene) {
    if (scene != static_cast<int>(SceneIndex::Home) || figures.gameSeconds >= 0.0) return;
    // The scene is built at the end of a frame; its first frame is the next one.
    figures.gameSeconds = engine.Time().time + engine.Time().deltaTime;
    watch.Arm();
  });
  runner.Run();
  figures.cpuSeconds = watch.CpuSeconds();
  return figures;
}

void BM_BootToHome(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  if (windowed) testing_support::UseOffscreenGL();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "freezeline_bootbench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // The very first start goes straight to a race; every later one goes home.
    GameOptions first;
    first.dataDir = folder.string();
    first.headless = true;
    first.frames = 60 * 3;
    GameRunner(first).Run();
  }
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const double rssBefore = StatusMegabytes("VmRSS");
  BootFigures figures;
  for (auto _ : state) figures = BootToHome(windowed, folder);
  std::filesystem::remove_all(folder);
  if (figures.gameSeconds < 0.0) state.SkipWithError("the home screen never came");
  state.counters["windowed"] = windowed ? 1 : 0;
  state.counters["home_game_s"] = figures.gameSeconds;
  state.counters["home_game_target_s"] = 1.15;
  state.counters["home_cpu_s"] = figures.cpuSeconds;
  state.counters["home_cpu_target_s"] = 0.2;
  if (windowed) {
    state.counters["peak_mb"] = StatusMegabytes("VmHWM");
    state.counters["rss_before_mb"] = rssBefore;
    state.counters["peak_target_mb"] = 100;
  }
}
BENCHMARK(BM_BootToHome)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
