#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameOptions.h"

/// What the races of one level came to.
struct BalanceFigures {
  int races = 0;
  int wins = 0;
  int timeOut = 0;               ///< the level's time limit, seconds
  std::vector<int> finishTimes;  ///< race seconds of the won races
  int computerRacers = 0;        ///< computer racers over all races
  int computerSurvivors = 0;     ///< of those, the ones not dead when the race was left

  /// Counts one race of a run's report ("races" entries of --report).
  void AddRace(const nlohmann::ordered_json& race);
  /// Percent of races won; 0 without races.
  double WinRate() const;
  /// Median race seconds of the won races; 0 without a win.
  double MedianFinish() const;
  /// Percent of the computer racers alive at the end; 0 without any.
  double ComputerSurvival() const;
  /// "level 3: races 5, win rate 80.0%, median finish 31.5/66 s, computer survival 52.3%".
  std::string Line(int level) const;
};

/// The balance run: every level of the range played a number of times, headless, by the careful
/// automatic player, each race from a fresh save. Per level it prints the win rate, the median
/// finish time of the won races against the level's time limit, and how many computer racers
/// came through alive.
class BalanceRun {
public:
  /// Plays the levels and writes one line per level to out; returns the process exit code.
  static int Run(const GameOptions& options, std::ostream& out);
};
