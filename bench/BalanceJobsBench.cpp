// The balance run on one job and on several worker processes, one after the other in one run:
// the wall-clock speed-up against the goal of at least 0.75 x the number of jobs (up to the
// machine's cores). The figures printed by both must be the same.
//
// On a shared machine the speed-up is only as good as the cores nobody else is using: it prints
// the load average before and after, and how many cores stood idle while the one job raced (the
// workers can use those and little more, since the scheduler shares the busy cores between
// sessions, not between processes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/BalanceRun.h"

namespace {

// Each level is raced this many times, as a designer's report does, so every worker plays
// several races and the run is not decided by the last long race alone.
constexpr int kRunsPerLevel = 4;

double PlayBalance(int jobs, int levels, std::string& figures) {
  GameOptions options;
  options.balance = true;
  options.levelFirst = 1;
  options.levelLast = levels;
  options.seed = 3;
  options.jobs = jobs;
  options.runs = kRunsPerLevel;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "freezeline_balancebench";
  options.dataDir = folder.string();
  std::ostringstream out;
  const auto start = std::chrono::steady_clock::now();
  BalanceRun::Run(options, out);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove_all(folder);
  figures = out.str();
  return seconds;
}

/// The machine's busy and idle time so far, in clock ticks, from the first line of /proc/stat.
struct CpuTicks {
  double idle = 0.0;
  double total = 0.0;
  static CpuTicks Now() {
    CpuTicks ticks;
    std::ifstream in("/proc/stat");
    std::string cpu;
    in >> cpu;
    double field = 0.0;
    for (int i = 0; i < 8 && in >> field; ++i) {
      ticks.total += field;
      if (i == 3 || i == 4) ticks.idle += field;  // idle and waiting for input and output
    }
    return ticks;
  }
};

/// CPU seconds used so far by this process and by its workers that have ended.
double CpuSeconds() {
  double seconds = 0.0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    if (getrusage(who, &usage) != 0) continue;
    seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
  return seconds;
}

double LoadAverage() {
  double load = 0.0;
  return getloadavg(&load, 1) == 1 ? load : -1.0;
}

void BM_BalanceJobs(benchmark::State& state) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int jobs = std::min(static_cast<int>(state.range(0)), cores);
  const int levels = 2 * jobs;  // eight races for every worker
  double alone = 0.0, together = 0.0, idleCores = 0.0, aloneCpu = 0.0, togetherCpu = 0.0;
  bool same = true;
  const double loadBefore = LoadAverage();
  for (auto _ : state) {
    std::string one, many;
    const CpuTicks before = CpuTicks::Now();
    const double cpuBefore = CpuSeconds();
    alone += PlayBalance(1, levels, one);
    const double cpuBetween = CpuSeconds();
    const CpuTicks after = CpuTicks::Now();
    if (after.total > before.total)
      idleCores += cores * (after.idle - before.idle) / (after.total - before.total) / static_cast<double>(state.max_iterations);
    together += PlayBalance(jobs, levels, many);
    aloneCpu += cpuBetween - cpuBefore;
    togetherCpu += CpuSeconds() - cpuBetween;
    same = same && one == many;
  }
  if (!same) state.SkipWithError("the worker processes printed other figures than one job");
  state.counters["jobs"] = jobs;
  state.counters["races"] = levels * kRunsPerLevel;
  state.counters["one_job_s"] = alone;
  state.counters["jobs_s"] = together;
  state.counters["speed_up_x"] = together > 0.0 ? alone / together : 0.0;
  state.counters["target_at_least_x"] = 0.75 * jobs;
  state.counters["load_before"] = loadBefore;
  state.counters["load_after"] = LoadAverage();
  state.counters["idle_cores_one_job"] = idleCores;
  // The work itself: CPU seconds of all the races on one job and on the workers. Their ratio is
  // what running in parallel costs beyond the races; the wall-clock speed-up is the goal.
  state.counters["one_job_cpu_s"] = aloneCpu;
  state.counters["jobs_cpu_s"] = togetherCpu;
  state.counters["cpu_over_one_job_x"] = aloneCpu > 0.0 ? togetherCpu / aloneCpu : 0.0;
}
BENCHMARK(BM_BalanceJobs)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
