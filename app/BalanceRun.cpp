#include "app/BalanceRun.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceWorkers.h"
#include "app/GameRunner.h"
#include "engine/platform/AtomicFile.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/state/MapCatalogue.h"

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

/// How long a race of each task is likely to take, by its level's time limit in the catalogue
/// the races read. A level the catalogue lacks is raced on a level drawn at random, so it counts
/// as the longest. Empty when the catalogue cannot be read: the tasks then keep their order.
std::vector<int> ExpectedLengths(const GameOptions& options, const std::vector<RunTask>& tasks) {
  const std::filesystem::path file = options.catalogue
                                         ? std::filesystem::path(*options.catalogue)
                                         : std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt";
  std::vector<MapData> levels;
  try {
    if (const auto text = engine::ReadWholeFile(file)) levels = MapCatalogue::Parse(*text);
  } catch (const std::exception&) {
    // The races themselves say what is wrong with the catalogue.
  }
  if (levels.empty()) return {};
  int longest = 0;
  for (const MapData& level : levels) longest = std::max(longest, level.TimeOut);
  std::vector<int> lengths;
  for (const RunTask& task : tasks) {
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [&task](const MapData& level) { return level.LevelID == task.level; });
    lengths.push_back(found == levels.end() ? longest : found->TimeOut);
  }
  return lengths;
}

/// The order the workers are handed the tasks: the longest first, so that no long race starts
/// when the others are nearly done; ties keep level and run order.
std::vector<size_t> LongestFirst(const GameOptions& options, const std::vector<RunTask>& tasks) {
  std::vector<size_t> order(tasks.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::vector<int> lengths = ExpectedLengths(options, tasks);
  if (lengths.size() == tasks.size())
    std::stable_sort(order.begin(), order.end(), [&lengths](size_t a, size_t b) { return lengths[a] > lengths[b]; });
  return order;
}

std::vector<RunResult> PlayInWorkers(const GameOptions& options, const std::vector<RunTask>& tasks, int jobs) {
  const auto play = [&options, &tasks](size_t i) { return Encode(PlayTask(options, tasks[i])); };
  const auto name = [&tasks](size_t i) {
    return "level " + std::to_string(tasks[i].level) + " run " + std::to_string(tasks[i].run);
  };
  const auto texts = BalanceWorkers::PlayAll(tasks.size(), LongestFirst(options, tasks), jobs, play, name);
  std::vector<RunResult> results(tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i)
    if (texts[i]) results[i] = Decode(*texts[i]);
  return results;
}

/// A folder of this run's own for the races' saves, when no --data-dir names one: a fixed name
/// would let two balance runs at once delete each other's saves in the middle of a race.
std::optional<std::filesystem::path> FreshRoot() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  std::string pattern = ((error ? std::filesystem::path("/tmp") : temp) / "freezeline_balance_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::cerr << "freezeline: balance: cannot make a folder for the races' saves (" << pattern
              << "): " << std::strerror(errno) << "; name one with --data-dir\n";
    return std::nullopt;
  }
  return std::filesystem::path(pattern);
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
  const std::optional<std::filesystem::path> root =
      options.dataDir ? std::optional(std::filesystem::path(*options.dataDir)) : FreshRoot();
  if (!root) return 1;
  std::vector<RunTask> tasks;
  for (int level = options.levelFirst; level <= options.levelLast; ++level)
    for (int run = 0; run < options.runs; ++run)
      tasks.push_back(RunTask{level, run, *root / ("level" + std::to_string(level) + "_run" + std::to_string(run)),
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
  if (!options.dataDir) std::filesystem::remove_all(*root, error);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char line[200];
  std::snprintf(line, sizeof line, "freezeline: balance: %zu races on %d job%s in %.1f s (%.1f s of racing, %.1f at a time)\n",
                tasks.size(), std::max(jobs, 1), jobs > 1 ? "s" : "", wall, raceSeconds,
                wall > 0.0 ? raceSeconds / wall : 0.0);
  std::cerr << line;
  return failures ? 1 : 0;
}
