// From start to the first home frame, headless and in a window (Mesa's software GL, SDL's
// off-screen driver), on a save that has been through its first race already: the game time of
// that frame, the process CPU time until it has been drawn and shown, and the window's peak
// memory. Goals: within 1.15 s of game time and 0.2 s of CPU, and at most 100 MB. The memory
// figure is the process's peak since the run began; run each case alone for the game's own figure.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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
    anonMegabytes_ = StatusMegabytes("RssAnon");
    fileMegabytes_ = StatusMegabytes("RssFile");
    engine.Quit();
  }
  double CpuSeconds() const { return cpuSeconds_; }
  double AnonMegabytes() const { return anonMegabytes_; }
  double FileMegabytes() const { return fileMegabytes_; }

private:
  double cpuStart_;
  int framesLeft_ = 0;
  double cpuSeconds_ = -1.0;
  double anonMegabytes_ = -1.0;
  double fileMegabytes_ = -1.0;
};

struct BootFigures {
  double gameSeconds = -1.0;
  double cpuSeconds = -1.0;
  double anonMegabytes = -1.0;
  double fileMegabytes = -1.0;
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
  figures.anonMegabytes = watch.AnonMegabytes();
  figures.fileMegabytes = watch.FileMegabytes();
  return figures;
}

// The game binary's very first start in a window, with the GL driver's shader cache in `cache`:
// it goes to the race and plays three seconds of it, so the cache holds what a later start draws.
bool FirstStartInAWindow(const std::filesystem::path& folder, const std::filesystem::path& cache) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("MESA_SHADER_CACHE_", 0) != 0) env.emplace_back(*e);
  env.push_back("MESA_SHADER_CACHE_DIR=" + cache.string());
  const std::string data = folder.string(), shot = (folder / "first-start.png").string();
  std::vector<const char*> argv{FREEZELINE_GAME_BINARY, "--data-dir", data.c_str(), "--screenshot", shot.c_str(),
                                "--screenshot-at", "3", nullptr};
  std::vector<const char*> envp;
  for (const auto& e : env) envp.push_back(e.c_str());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execve(argv[0], const_cast<char* const*>(argv.data()), const_cast<char* const*>(envp.data()));
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 0: headless. 1: in a window, the GL driver compiling every shader (its cache off). 2: in a
// window with the driver's shader cache filled by a first start in a window, as a player's later
// starts are. Run each alone (--benchmark_filter=BootToHome/2): the driver reads its cache
// setting once per process.
void BM_BootToHome(benchmark::State& state) {
  const bool windowed = state.range(0) != 0, warmCache = state.range(0) == 2;
  if (windowed) testing_support::UseOffscreenGL();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "freezeline_bootbench";
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "freezeline_bootbench_shaders";
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(cache);
  std::filesystem::create_directories(folder);
  if (warmCache) {
    if (!FirstStartInAWindow(folder, cache)) {
      state.SkipWithError("the first start in a window failed");
      return;
    }
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
  } else {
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
  std::filesystem::remove_all(cache);
  if (figures.gameSeconds < 0.0) state.SkipWithError("the home screen never came");
  state.counters["windowed"] = windowed ? 1 : 0;
  state.counters["shader_cache"] = warmCache ? 1 : 0;
  state.counters["home_game_s"] = figures.gameSeconds;
  state.counters["home_game_target_s"] = 1.15;
  state.counters["home_cpu_s"] = figures.cpuSeconds;
  state.counters["home_cpu_target_s"] = 0.2;
  if (windowed) {
    state.counters["peak_mb"] = StatusMegabytes("VmHWM");
    state.counters["rss_before_mb"] = rssBefore;
    state.counters["peak_target_mb"] = 100;
    // What the game holds itself at its first home frame, and the pages of the libraries mapped
    // (Mesa's compiler among them), which every process using the driver shares.
    state.counters["home_anon_mb"] = figures.anonMegabytes;
    state.counters["home_libraries_mb"] = figures.fileMegabytes;
  }
}
BENCHMARK(BM_BootToHome)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
