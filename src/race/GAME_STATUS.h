#pragma once

#include <cstdint>

/// Where the race stands.
enum class GAME_STATUS : int32_t {
  wait2Play = 0,     ///< the start countdown: racers wait behind the barrier
  playing = 1,       ///< the race is on
  waitContinue = 2,  ///< the continue offer is on screen
  gameOver = 3,      ///< the race is over for the player
};
