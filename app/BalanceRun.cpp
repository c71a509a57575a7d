#include "app/BalanceRun.h"

#include <algorithm>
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

/// One race of the level from a fresh save in folder; false when no race ended.
bool PlayOnce(const GameOptions& base, int level, uint64_t seed, const std::filesystem::path& folder,
              BalanceFigures& figures) {
  GameOptions options = base;
  options.headless = true;
  options.autoplay = "careful";
  options.races = 1;
  options.seed = seed;
  options.dataDir = folder.string();
  options.report.reset();
  options.level = level;
  GameRunner runner(options);
  engine::Engine& engine = runner.GetEngine();
  runner.Run();
  bool ended = false;
  for (auto* player : engine.FindObjectsOfType<RaceAutoPlayer>())
    for (const auto& race : player->races) {
      figures.AddRace(race);
      ended = true;
    }
  return ended;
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
  std::error_code error;
  const std::filesystem::path root = options.dataDir
                                         ? std::filesystem::path(*options.dataDir)
                                         : std::filesystem::temp_directory_path(error) / "freezeline_balance";
  int failures = 0;
  for (int level = options.levelFirst; level <= options.levelLast; ++level) {
    BalanceFigures figures;
    for (int run = 0; run < options.runs; ++run) {
      const std::filesystem::path folder = root / ("level" + std::to_string(level) + "_run" + std::to_string(run));
      std::filesystem::remove_all(folder, error);
      std::filesystem::create_directories(folder, error);
      const uint64_t seed = options.seed + static_cast<uint64_t>(run);
      if (!PlayOnce(options, level, seed, folder, figures)) {
        std::cerr << "freezeline: level " << level << " run " << run << " ended no race\n";
        ++failures;
      }
      std::filesystem::remove_all(folder, error);
    }
    out << figures.Line(level) << "\n";
  }
  if (!options.dataDir) std::filesystem::remove_all(root, error);
  return failures ? 1 : 0;
}
