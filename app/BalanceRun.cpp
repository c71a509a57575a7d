#include "app/BalanceRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/state/DataController.h"
#include "src/state/SceneIndex.h"

namespace {

/// What the races of one level came to.
struct LevelFigures {
  int races = 0;
  int wins = 0;
  int timeOut = 0;                 ///< the level's time limit, seconds
  std::vector<int> finishTimes;    ///< race seconds of the won races
  int computerRacers = 0;          ///< computer racers over all races
  int computerSurvivors = 0;       ///< of those, the ones not dead when the race was left
};

double Median(std::vector<int> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void AddRace(const nlohmann::ordered_json& race, LevelFigures& figures) {
  ++figures.races;
  const bool won = race.value("outcome", "") == "win";
  figures.timeOut = race.value("timeOut", 0);
  if (won) {
    ++figures.wins;
    figures.finishTimes.push_back(race.value("raceTime", 0));
  }
  const int computers = std::max(race.value("racers", 0) - 1, 0);
  const int computerDeaths = std::max(race.value("deaths", 0) - (won ? 0 : 1), 0);
  figures.computerRacers += computers;
  figures.computerSurvivors += std::max(computers - computerDeaths, 0);
}

/// One race of the level from a fresh save in folder; false when no race ended.
bool PlayOnce(const GameOptions& base, int level, uint64_t seed, const std::filesystem::path& folder,
              LevelFigures& figures) {
  GameOptions options = base;
  options.headless = true;
  options.autoplay = "careful";
  options.races = 1;
  options.seed = seed;
  options.dataDir = folder.string();
  options.report.reset();
  GameRunner runner(options);
  engine::Engine& engine = runner.GetEngine();
  // The race reads the level when it starts, a frame after its scene is built.
  engine.AddSceneLoadedListener([level](int scene) {
    if (scene != static_cast<int>(SceneIndex::Race)) return;
    if (auto* data = DataController::Instance()) data->gameData.Level = level;
  });
  runner.Run();
  bool ended = false;
  for (auto* player : engine.FindObjectsOfType<RaceAutoPlayer>())
    for (const auto& race : player->races) {
      AddRace(race, figures);
      ended = true;
    }
  return ended;
}

void PrintLevel(std::ostream& out, int level, const LevelFigures& f) {
  char line[256];
  const double winRate = f.races ? 100.0 * f.wins / f.races : 0.0;
  const double survival = f.computerRacers ? 100.0 * f.computerSurvivors / f.computerRacers : 0.0;
  if (f.finishTimes.empty())
    std::snprintf(line, sizeof line, "level %d: races %d, win rate %.1f%%, median finish -/%d s, computer survival %.1f%%",
                  level, f.races, winRate, f.timeOut, survival);
  else
    std::snprintf(line, sizeof line,
                  "level %d: races %d, win rate %.1f%%, median finish %.1f/%d s, computer survival %.1f%%", level,
                  f.races, winRate, Median(f.finishTimes), f.timeOut, survival);
  out << line << "\n";
}

}  // namespace

int BalanceRun::Run(const GameOptions& options, std::ostream& out) {
  std::error_code error;
  const std::filesystem::path root = options.dataDir
                                         ? std::filesystem::path(*options.dataDir)
                                         : std::filesystem::temp_directory_path(error) / "freezeline_balance";
  int failures = 0;
  for (int level = options.levelFirst; level <= options.levelLast; ++level) {
    LevelFigures figures;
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
    PrintLevel(out, level, figures);
  }
  if (!options.dataDir) std::filesystem::remove_all(root, error);
  return failures ? 1 : 0;
}
