#pragma once

#include <cstdint>

/// Racers killed in one race, by what killed them. A racer brought back by a continue and killed
/// again counts twice.
struct DeathCounts {
  int32_t laser = 0;     ///< shot for moving while the doll looked
  int32_t obstacle = 0;  ///< touched a deadly obstacle
  int32_t timeout = 0;   ///< still running when the race clock ran out
};
