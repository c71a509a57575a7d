#pragma once

#include <ostream>

#include "app/GameOptions.h"

/// The balance run: every level of the range played a number of times, headless, by the careful
/// automatic player, each race from a fresh save. Per level it prints the win rate, the median
/// finish time of the won races against the level's time limit, and how many computer racers
/// came through alive.
class BalanceRun {
public:
  /// Plays the levels and writes one line per level to out; returns the process exit code.
  static int Run(const GameOptions& options, std::ostream& out);
};
