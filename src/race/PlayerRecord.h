#pragma once

/// A racer's entry in the race ranking, refreshed by the racer itself. All zero and false when
/// created.
class PlayerRecord {
public:
  float Distance = 0.0f;   ///< metres along the world z axis to the finish reference; 0 once finished
  float TimeCount = 0.0f;  ///< seconds of game time the racer has been running
  bool isDeath = false;    ///< dead at the last refresh (never once finished)
  bool isFinish = false;   ///< across the finish line at the last refresh
};
