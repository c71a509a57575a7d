// From start to the first home frame, headless and in a window (Mesa's software GL, SDL's
// off-screen driver), on a save that has been through its first race already: the game time of
// that frame, the process CPU time until it has been drawn and shown, and the window's peak
// memory. Goals: within 1.15 s of game time and 0.2 s of CPU, and at most 100 MB. The memory
// figure is the process's peak since the run began; run each case alone for the game's own figure.
// The window cases also measure the floor first, in a child process: a bare window on the same
// video driver and GL context, one clear and one swap. What the driver costs whatever the game
// draws is that floor; the game's share is what its own figure adds above it.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/Window.h"
#include "src/state/SceneIndex.h"
#include "tests/support/OffscreenGL.h"

namespace {

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
// The driver compiles its shaders on the calling thread; its drawing threads are apart.
double MainThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS"), or -1.
// Bytes the allocator has handed out and not had back, every library's included.
double HeapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return -1.0;
}

// The resident pages by what holds them, in megabytes: Mesa's compiler (libLLVM), the rest of the
// GL driver (Mesa's own libraries), this program's code and data, every other library, and
// anonymous memory (the heap, thread stacks, and the driver's compiled shaders and buffers).
struct Resident {
  double llvm = -1.0, driver = -1.0, program = -1.0, otherLibraries = -1.0, anon = -1.0;
};
// A mapping's first line starts with its address range, "start-end"; its fields' lines with a name.
bool IsMappingLine(const std::string& line) {
  const size_t dash = line.find('-');
  return dash != std::string::npos && dash > 0 && line.find_first_not_of("0123456789abcdef") == dash;
}
Resident ResidentByHolder() {
  Resident r{0.0, 0.0, 0.0, 0.0, 0.0};
  std::ifstream smaps("/proc/self/smaps");
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string(), path;
  for (std::string line; std::getline(smaps, line);) {
    if (IsMappingLine(line)) {
      // "start-end perms offset dev inode   path": the path is what follows the fifth field.
      std::istringstream fields(line);
      std::string skip;
      for (int i = 0; i < 5; ++i) fields >> skip;
      path.clear();
      std::getline(fields >> std::ws, path);
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const double mb = std::stod(line.substr(4)) / 1024.0;
    const bool file = !path.empty() && path[0] == '/' && path.rfind("/memfd:", 0) != 0;
    if (!file) r.anon += mb;
    else if (path.find("libLLVM") != std::string::npos) r.llvm += mb;
    else if (path.find("/dri/") != std::string::npos || path.find("mesa") != std::string::npos ||
             path.find("libgallium") != std::string::npos || path.find("libglapi") != std::string::npos)
      r.driver += mb;
    else if (path == self) r.program += mb;
    else r.otherLibraries += mb;
  }
  return r;
}

// The CPU spent from the start until the first home frame has been drawn and shown: read at the
// start of the frame after it, then the run ends.
class FirstFrameWatch : public engine::EngineSystem {
public:
  FirstFrameWatch(double cpuStart, double mainThreadStart) : cpuStart_(cpuStart), mainThreadStart_(mainThreadStart) {}
  void Arm() { framesLeft_ = 2; }
  void Run(engine::FramePhase phase, engine::Engine& engine) override {
    if (phase != engine::FramePhase::PlatformEvents || framesLeft_ <= 0 || --framesLeft_ > 0) return;
    cpuSeconds_ = ProcessCpuSeconds() - cpuStart_;
    mainThreadSeconds_ = MainThreadCpuSeconds() - mainThreadStart_;
    anonMegabytes_ = StatusMegabytes("RssAnon");
    fileMegabytes_ = StatusMegabytes("RssFile");
    heapInUse_ = HeapInUseMegabytes();
    resident_ = ResidentByHolder();
    engine.Quit();
  }
  double CpuSeconds() const { return cpuSeconds_; }
  double AnonMegabytes() const { return anonMegabytes_; }
  double FileMegabytes() const { return fileMegabytes_; }
  double MainThreadSeconds() const { return mainThreadSeconds_; }
  const Resident& ResidentPages() const { return resident_; }
  double HeapInUse() const { return heapInUse_; }

private:
  double heapInUse_ = -1.0;
  Resident resident_;
  double cpuStart_;
  double mainThreadStart_;
  double mainThreadSeconds_ = -1.0;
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
  double mainThreadSeconds = -1.0;
  double peakMegabytes = -1.0;
  double rssBeforeMegabytes = -1.0;
  double heapInUseMegabytes = -1.0;
  Resident resident;
};

BootFigures BootToHome(bool windowed, const std::filesystem::path& folder) {
  GameOptions options;
  options.dataDir = folder.string();
  options.seed = 3;
  options.headless = !windowed;
  options.frames = 60 * 3;
  BootFigures figures;
  const double cpuStart = ProcessCpuSeconds(), mainThreadStart = MainThreadCpuSeconds();
  GameRunner runner(options);
  engine::Engine& engine = runner.GetEngine();
  auto& watch = engine.AddSystem<FirstFrameWatch>(cpuStart, mainThreadStart);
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
  figures.mainThreadSeconds = watch.MainThreadSeconds();
  figures.resident = watch.ResidentPages();
  figures.heapInUseMegabytes = watch.HeapInUse();
  return figures;
}

// The floor, in a child process so that this one's driver is not yet loaded when the game boots:
// a bare window opened as the game opens its own, cleared and shown once. `cache` names the GL
// driver's shader cache folder; empty keeps the cache off.
BootFigures BareWindowInAChild(const std::filesystem::path& cache) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    if (!cache.empty()) {
      unsetenv("MESA_SHADER_CACHE_DISABLE");
      setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    BootFigures figures;
    figures.rssBeforeMegabytes = StatusMegabytes("VmRSS");
    {
      const double cpuStart = ProcessCpuSeconds(), mainThreadStart = MainThreadCpuSeconds();
      std::string error;
      if (const auto window = engine::Window::Open(engine::WindowOptions{}, error)) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->SwapBuffers();
        figures.cpuSeconds = ProcessCpuSeconds() - cpuStart;
        figures.mainThreadSeconds = MainThreadCpuSeconds() - mainThreadStart;
        figures.anonMegabytes = StatusMegabytes("RssAnon");
        figures.fileMegabytes = StatusMegabytes("RssFile");
        figures.peakMegabytes = StatusMegabytes("VmHWM");
        figures.heapInUseMegabytes = HeapInUseMegabytes();
        figures.resident = ResidentByHolder();
      }
    }
    const bool written = ::write(pipeEnds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::_exit(written && figures.cpuSeconds >= 0.0 ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  BootFigures figures;
  const bool read = pid > 0 && ::read(pipeEnds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
  ::close(pipeEnds[0]);
  int status = 0;
  const bool exited = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return read && exited ? figures : BootFigures{};
}

// The game binary started in a window for `seconds`, with the GL driver's shader cache in `cache`.
bool StartInAWindow(const std::filesystem::path& folder, const std::filesystem::path& cache, const char* seconds) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("MESA_SHADER_CACHE_", 0) != 0) env.emplace_back(*e);
  env.push_back("MESA_SHADER_CACHE_DIR=" + cache.string());
  const std::string data = folder.string(), shot = (folder / "first-start.png").string();
  std::vector<const char*> argv{FREEZELINE_GAME_BINARY, "--data-dir", data.c_str(), "--screenshot", shot.c_str(),
                                "--screenshot-at", seconds, nullptr};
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
// window with the driver's shader cache filled by two earlier starts in a window, as a player's later
// starts are. Run each alone (--benchmark_filter=BootToHome/2): the driver reads its cache
// setting once per process.
void BM_BootToHome(benchmark::State& state) {
  const bool windowed = state.range(0) != 0, warmCache = state.range(0) == 2;
  if (windowed) testing_support::UseOffscreenGL();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "freezeline_bootbench";
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "freezeline_bootbench_shaders";
  const std::filesystem::path floorCache = std::filesystem::temp_directory_path() / "freezeline_bootbench_floor";
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(cache);
  std::filesystem::remove_all(floorCache);
  std::filesystem::create_directories(folder);
  if (warmCache) {
    // The very first start goes to the race and plays three seconds of it; the second opens the
    // home screen. The cache then holds what a player's later starts draw.
    if (!StartInAWindow(folder, cache, "3") || !StartInAWindow(folder, cache, "1.5")) {
      state.SkipWithError("the first starts in a window failed");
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
  BootFigures floor;
  if (windowed) {
    // With the cache on, a first bare window fills it and a second one is measured.
    if (warmCache) BareWindowInAChild(floorCache);
    floor = BareWindowInAChild(warmCache ? floorCache : std::filesystem::path());
    if (floor.cpuSeconds < 0.0) {
      state.SkipWithError("the bare window for the floor did not open");
      return;
    }
  }
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const double rssBefore = StatusMegabytes("VmRSS");
  BootFigures figures;
  for (auto _ : state) figures = BootToHome(windowed, folder);
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(cache);
  std::filesystem::remove_all(floorCache);
  if (figures.gameSeconds < 0.0) state.SkipWithError("the home screen never came");
  state.counters["windowed"] = windowed ? 1 : 0;
  state.counters["shader_cache"] = warmCache ? 1 : 0;
  state.counters["home_game_s"] = figures.gameSeconds;
  state.counters["home_game_target_s"] = 1.15;
  state.counters["home_cpu_s"] = figures.cpuSeconds;
  state.counters["home_cpu_target_s"] = 0.2;
  state.counters["home_main_thread_cpu_s"] = figures.mainThreadSeconds;
  // What the process holds at its first home frame: headless, that is the game's own; in a window
  // the driver's share comes on top. Heap in use counts every live allocation, the driver's too.
  const double peak = StatusMegabytes("VmHWM");
  state.counters["peak_mb"] = peak;
  state.counters["rss_before_mb"] = rssBefore;
  state.counters["peak_target_mb"] = 100;
  state.counters["home_anon_mb"] = figures.anonMegabytes;
  state.counters["home_libraries_mb"] = figures.fileMegabytes;
  state.counters["home_heap_in_use_mb"] = figures.heapInUseMegabytes;
  // Who holds the resident pages: Mesa's compiler, the rest of the driver, this program, every
  // other library, anonymous memory.
  const auto holders = [&](const std::string& prefix, const Resident& r) {
    state.counters[prefix + "_llvm_mb"] = r.llvm;
    state.counters[prefix + "_driver_mb"] = r.driver;
    state.counters[prefix + "_program_mb"] = r.program;
    state.counters[prefix + "_other_libraries_mb"] = r.otherLibraries;
    state.counters[prefix + "_anonymous_mb"] = r.anon;
  };
  holders("home", figures.resident);
  if (windowed) {
    // The bare window's figures, and what the game adds above them.
    holders("floor", floor.resident);
    state.counters["floor_cpu_s"] = floor.cpuSeconds;
    state.counters["floor_main_thread_cpu_s"] = floor.mainThreadSeconds;
    state.counters["floor_peak_mb"] = floor.peakMegabytes;
    state.counters["floor_rss_before_mb"] = floor.rssBeforeMegabytes;
    state.counters["floor_anon_mb"] = floor.anonMegabytes;
    state.counters["floor_libraries_mb"] = floor.fileMegabytes;
    state.counters["floor_heap_in_use_mb"] = floor.heapInUseMegabytes;
    state.counters["game_cpu_above_floor_s"] = figures.cpuSeconds - floor.cpuSeconds;
    state.counters["game_main_thread_cpu_above_floor_s"] = figures.mainThreadSeconds - floor.mainThreadSeconds;
    // The child starts from this process's pages, not all of them resident yet: each peak is
    // compared by how far it rose above its own start.
    state.counters["game_peak_above_floor_mb"] = (peak - rssBefore) - (floor.peakMegabytes - floor.rssBeforeMegabytes);
    state.counters["game_anon_above_floor_mb"] = figures.anonMegabytes - floor.anonMegabytes;
    state.counters["game_libraries_above_floor_mb"] = figures.fileMegabytes - floor.fileMegabytes;
  }
}
BENCHMARK(BM_BootToHome)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
