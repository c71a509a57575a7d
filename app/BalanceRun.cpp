#include "app/BalanceRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "src/race/RaceAutoPlayer.h"

namespace {

double Median(std::vector<int> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

/// What one race of the balance run left behind: the automatic player's record of each race that
/// ended (one, or none when the run never finished a race), and its wall time.
struct RunResult {
  std::vector<nlohmann::ordered_json> races;
  double seconds = 0.0;
};

/// One race of the level from a fresh save in folder.
RunResult PlayOnce(const GameOptions& base, int level, uint64_t seed, const std::filesystem::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  GameOptions options = base;
  options.headless = true;
  options.autoplay = "careful";
  options.races = 1;
  options.seed = seed;
  options.dataDir = folder.string();
  options.report.reset();
  options.level = level;
  RunResult result;
  {
    GameRunner runner(options);
    engine::Engine& engine = runner.GetEngine();
    runner.Run();
    for (auto* player : engine.FindObjectsOfType<RaceAutoPlayer>())
      for (const auto& race : player->races) result.races.push_back(race);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

/// One (level, run) of the balance run, with its own save folder and seed.
struct RunTask {
  int level;
  int run;
  std::filesystem::path folder;
  uint64_t seed;
};

RunResult PlayTask(const GameOptions& options, const RunTask& task) {
  std::error_code error;
  std::filesystem::remove_all(task.folder, error);
  std::filesystem::create_directories(task.folder, error);
  RunResult result = PlayOnce(options, task.level, task.seed, task.folder);
  std::filesystem::remove_all(task.folder, error);
  return result;
}

std::string Encode(const RunResult& result) {
  nlohmann::ordered_json json;
  json["seconds"] = result.seconds;
  json["races"] = result.races;
  return json.dump();
}

RunResult Decode(const std::string& text) {
  RunResult result;
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("races") || !json["races"].is_array()) return result;
  result.seconds = json.value("seconds", 0.0);
  for (const auto& race : json["races"]) result.races.push_back(race);
  return result;
}

/// A worker process playing one task; its result comes back as JSON through a pipe.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  size_t task = 0;
  std::string text;
};

bool StartWorker(const GameOptions& options, const std::vector<RunTask>& tasks, size_t task, Worker& worker) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    int code = 0;
    try {
      const std::string text = Encode(PlayTask(options, tasks[task]));
      for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          code = 1;
          break;
        }
        sent += static_cast<size_t>(n);
      }
    } catch (const std::exception& e) {
      std::cerr << "freezeline: balance worker stopped: " << e.what() << "\n";
      code = 1;
    }
    close(fds[1]);
    std::cerr.flush();
    _exit(code);  // the parent's objects are the parent's to tear down
  }
  close(fds[1]);
  worker = Worker{pid, fds[0], task, {}};
  return true;
}

/// Plays the tasks on up to jobs worker processes at once; a worker that fails leaves its task
/// without races.
std::vector<RunResult> PlayInWorkers(const GameOptions& options, const std::vector<RunTask>& tasks, int jobs) {
  std::vector<RunResult> results(tasks.size());
  std::vector<Worker> running;
  size_t next = 0;
  while (next < tasks.size() || !running.empty()) {
    while (next < tasks.size() && running.size() < static_cast<size_t>(jobs)) {
      Worker worker;
      if (StartWorker(options, tasks, next, worker)) {
        running.push_back(std::move(worker));
      } else {
        std::cerr << "freezeline: no worker process for level " << tasks[next].level << " run "
                  << tasks[next].run << "; playing it here\n";
        results[next] = PlayTask(options, tasks[next]);
      }
      ++next;
    }
    if (running.empty()) continue;
    std::vector<pollfd> polls;
    for (const Worker& w : running) polls.push_back(pollfd{w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    for (size_t i = running.size(); i-- > 0;) {
      if (polls[i].revents == 0) continue;
      Worker& w = running[i];
      char buffer[65536];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n > 0) {
        w.text.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      close(w.fd);
      int status = 0;
      while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        results[w.task] = Decode(w.text);
      else
        std::cerr << "freezeline: the worker for level " << tasks[w.task].level << " run " << tasks[w.task].run
                  << " failed\n";
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return results;
}

}  // namespace

void BalanceFigures::AddRace(const nlohmann::ordered_json& race) {
  ++races;
  const bool won = race.value("outcome", "") == "win";
  timeOut = race.value("timeOut", 0);
  if (won) {
    ++wins;
    finishTimes.push_back(race.value("raceTime", 0));
  }
  const int computers = std::max(race.value("racers", 0) - 1, 0);
  const int computerDeaths = std::max(race.value("deaths", 0) - (won ? 0 : 1), 0);
  computerRacers += computers;
  computerSurvivors += std::max(computers - computerDeaths, 0);
}

double BalanceFigures::WinRate() const { return races ? 100.0 * wins / races : 0.0; }

double BalanceFigures::MedianFinish() const { return Median(finishTimes); }

double BalanceFigures::ComputerSurvival() const {
  return computerRacers ? 100.0 * computerSurvivors / computerRacers : 0.0;
}

std::string BalanceFigures::Line(int level) const {
  char line[256];
  if (finishTimes.empty())
    std::snprintf(line, sizeof line, "level %d: races %d, win rate %.1f%%, median finish -/%d s, computer survival %.1f%%",
                  level, races, WinRate(), timeOut, ComputerSurvival());
  else
    std::snprintf(line, sizeof line,
                  "level %d: races %d, win rate %.1f%%, median finish %.1f/%d s, computer survival %.1f%%", level,
                  races, WinRate(), MedianFinish(), timeOut, ComputerSurvival());
  return line;
}

int BalanceRun::Run(const GameOptions& options, std::ostream& out) {
  const auto start = std::chrono::steady_clock::now();
  std::error_code error;
  const std::filesystem::path root = options.dataDir
                                         ? std::filesystem::path(*options.dataDir)
                                         : std::filesystem::temp_directory_path(error) / "freezeline_balance";
  std::vector<RunTask> tasks;
  for (int level = options.levelFirst; level <= options.levelLast; ++level)
    for (int run = 0; run < options.runs; ++run)
      tasks.push_back(RunTask{level, run, root / ("level" + std::to_string(level) + "_run" + std::to_string(run)),
                              options.seed + static_cast<uint64_t>(run)});
  const int jobs = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(options.jobs, 1)), tasks.size()));
  std::vector<RunResult> results;
  if (jobs <= 1)
    for (const RunTask& task : tasks) results.push_back(PlayTask(options, task));
  else
    results = PlayInWorkers(options, tasks, jobs);

  // The figures come out in level and run order whichever worker finished first.
  int failures = 0;
  double raceSeconds = 0.0;
  for (size_t i = 0; i < tasks.size();) {
    const int level = tasks[i].level;
    BalanceFigures figures;
    for (; i < tasks.size() && tasks[i].level == level; ++i) {
      raceSeconds += results[i].seconds;
      for (const auto& race : results[i].races) figures.AddRace(race);
      if (results[i].races.empty()) {
        std::cerr << "freezeline: level " << level << " run " << tasks[i].run << " ended no race\n";
        ++failures;
      }
    }
    out << figures.Line(level) << "\n";
  }
  if (!options.dataDir) std::filesystem::remove_all(root, error);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char line[200];
  std::snprintf(line, sizeof line, "freezeline: balance: %zu races on %d job%s in %.1f s (%.1f s of racing, %.1f at a time)\n",
                tasks.size(), std::max(jobs, 1), jobs > 1 ? "s" : "", wall, raceSeconds,
                wall > 0.0 ? raceSeconds / wall : 0.0);
  std::cerr << line;
  return failures ? 1 : 0;
}
