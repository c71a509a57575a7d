// The balance run on one job and on several worker processes, one after the other in one run:
// the wall-clock speed-up against the goal of at least 0.75 x the number of jobs, for each number
// of jobs up to the machine's cores. The figures printed by both must be the same.
//
// On a shared machine the speed-up is only as good as the cores nobody else is using: it prints
// the load average before and after, and how many cores stood idle while the one job raced (the
// workers can use those and little more, since the scheduler shares the busy cores between
// sessions, not between processes).
//
// A race costs more CPU when others run beside it even if nothing is shared: the cores slow each
// other down (a lower clock with more of them busy, sibling threads of one core on the host).
// machine_side_by_side_x measures that for the machine alone: a fixed integer loop run as that
// many processes at once against one copy alone, no memory to speak of. cpu_over_one_job_x near
// it means the workers add no cost of their own; the speed-up cannot pass jobs / that figure.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/BalanceRun.h"

namespace {

// Each worker plays this many races, as in a designer's report of every level raced a few
// times, so the run is not decided by the last long race alone.
constexpr int kRacesPerWorker = 8;
// The shipped catalogue's levels past the tutorial; a larger run races them more often.
constexpr int kLevels = 19;
// The largest number of jobs tried, to keep the bench within a few minutes on a big machine.
constexpr int kMostJobs = 16;

double PlayBalance(int jobs, int levels, int runs, std::string& figures) {
  GameOptions options;
  options.balance = true;
  options.levelFirst = 1;
  options.levelLast = levels;
  options.seed = 3;
  options.jobs = jobs;
  options.runs = runs;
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

/// CPU seconds and page faults so far of this process and of its workers that have ended.
struct Usage {
  double seconds = 0.0;
  double faults = 0.0;
  static Usage Now() {
    Usage total;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
      rusage usage{};
      if (getrusage(who, &usage) != 0) continue;
      total.seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      total.faults += static_cast<double>(usage.ru_minflt + usage.ru_majflt);
    }
    return total;
  }
  Usage operator-(const Usage& earlier) const { return {seconds - earlier.seconds, faults - earlier.faults}; }
  Usage operator+(const Usage& more) const { return {seconds + more.seconds, faults + more.faults}; }
};

/// The CPU seconds of a fixed integer loop, run in copies processes at once; the mean per copy.
/// Each copy keeps eight independent chains busy, as the game's code keeps a core's units busy.
double LoopSeconds(int copies) {
  const Usage before = Usage::Now();
  std::vector<pid_t> children;
  for (int i = 0; i < copies; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      uint64_t chains[8] = {1, 2, 3, 4, 5, 6, 7, 8};
      for (uint64_t step = 0; step < 60'000'000; ++step)
        for (uint64_t& chain : chains) chain = chain * 0x9E3779B97F4A7C15ull + (chain >> 7) + step;
      uint64_t mixed = 0;
      for (const uint64_t chain : chains) mixed ^= chain;
      _exit(mixed == 42 ? 1 : 0);  // the result is used, so the loop stays
    }
    if (pid > 0) children.push_back(pid);
  }
  for (const pid_t pid : children) waitpid(pid, nullptr, 0);
  if (children.empty()) return 0.0;
  return (Usage::Now() - before).seconds / static_cast<double>(children.size());
}

/// The cores this process may run on: a machine's own, or fewer under taskset or a container's
/// share, which is what a 2-core machine is tried as.
int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double LoadAverage() {
  double load = 0.0;
  return getloadavg(&load, 1) == 1 ? load : -1.0;
}

void BM_BalanceJobs(benchmark::State& state) {
  const int cores = Cores();
  const int jobs = std::min(static_cast<int>(state.range(0)), cores);
  // Two levels a worker while the catalogue lasts (four runs each), then more runs of them all.
  const int levels = std::min(2 * jobs, kLevels);
  const int runs = (kRacesPerWorker * jobs + levels - 1) / levels;
  const int races = levels * runs;
  double alone = 0.0, together = 0.0, idleCores = 0.0, loopAlone = 0.0, loopTogether = 0.0;
  Usage aloneUse, togetherUse;
  bool same = true;
  const double loadBefore = LoadAverage();
  for (auto _ : state) {
    loopAlone += LoopSeconds(1);
    loopTogether += LoopSeconds(jobs);
    std::string one, many;
    const CpuTicks before = CpuTicks::Now();
    const Usage start = Usage::Now();
    alone += PlayBalance(1, levels, runs, one);
    const Usage between = Usage::Now();
    const CpuTicks after = CpuTicks::Now();
    if (after.total > before.total)
      idleCores += cores * (after.idle - before.idle) / (after.total - before.total) / static_cast<double>(state.max_iterations);
    together += PlayBalance(jobs, levels, runs, many);
    const Usage end = Usage::Now();
    aloneUse = aloneUse + (between - start);
    togetherUse = togetherUse + (end - between);
    same = same && one == many;
  }
  if (!same) state.SkipWithError("the worker processes printed other figures than one job");
  state.counters["jobs"] = jobs;
  state.counters["races"] = races;
  state.counters["one_job_s"] = alone;
  state.counters["jobs_s"] = together;
  state.counters["speed_up_x"] = together > 0.0 ? alone / together : 0.0;
  state.counters["target_at_least_x"] = 0.75 * jobs;
  state.counters["load_before"] = loadBefore;
  state.counters["load_after"] = LoadAverage();
  state.counters["idle_cores_one_job"] = idleCores;
  // The work itself: CPU seconds of all the races on one job and on the workers. Their ratio is
  // what running in parallel costs beyond the races; the wall-clock speed-up is the goal.
  const double iterations = static_cast<double>(state.iterations());
  state.counters["one_job_cpu_ms_per_race"] = 1000.0 * aloneUse.seconds / races / iterations;
  state.counters["jobs_cpu_ms_per_race"] = 1000.0 * togetherUse.seconds / races / iterations;
  state.counters["cpu_over_one_job_x"] = aloneUse.seconds > 0.0 ? togetherUse.seconds / aloneUse.seconds : 0.0;
  state.counters["machine_side_by_side_x"] = loopAlone > 0.0 ? loopTogether / loopAlone : 0.0;
  // Page faults a race: a worker's first race maps the game's code and data anew.
  state.counters["one_job_faults_per_race"] = aloneUse.faults / races / iterations;
  state.counters["jobs_faults_per_race"] = togetherUse.faults / races / iterations;
}

/// 2, 4, 8 ... jobs below the machine's cores, then all of them (at most kMostJobs).
void JobCounts(benchmark::internal::Benchmark* bench) {
  const int cores = std::min(Cores(), kMostJobs);
  for (int jobs = 2; jobs < cores; jobs *= 2) bench->Arg(jobs);
  bench->Arg(std::max(cores, 2));
}
BENCHMARK(BM_BalanceJobs)->Apply(JobCounts)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
