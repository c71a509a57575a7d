// The balance run on one job and on several worker processes, one after the other in one run:
// the wall-clock speed-up against the goal of at least 0.75 x the number of jobs (up to the
// machine's cores). The figures printed by both must be the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "app/BalanceRun.h"

namespace {

double PlayBalance(int jobs, int levels, std::string& figures) {
  GameOptions options;
  options.balance = true;
  options.levelFirst = 1;
  options.levelLast = levels;
  options.seed = 3;
  options.jobs = jobs;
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

void BM_BalanceJobs(benchmark::State& state) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int jobs = std::min(static_cast<int>(state.range(0)), cores);
  const int levels = 2 * jobs;  // two races for every worker
  double alone = 0.0, together = 0.0;
  bool same = true;
  for (auto _ : state) {
    std::string one, many;
    alone += PlayBalance(1, levels, one);
    together += PlayBalance(jobs, levels, many);
    same = same && one == many;
  }
  if (!same) state.SkipWithError("the worker processes printed other figures than one job");
  state.counters["jobs"] = jobs;
  state.counters["one_job_s"] = alone;
  state.counters["jobs_s"] = together;
  state.counters["speed_up_x"] = together > 0.0 ? alone / together : 0.0;
  state.counters["target_at_least_x"] = 0.75 * jobs;
}
BENCHMARK(BM_BalanceJobs)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
