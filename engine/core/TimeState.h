#pragma once

#include <cstdint>

namespace engine {

/// The engine's view of time for the current frame (or fixed step).
struct TimeState {
  double time = 0.0;                ///< scaled seconds since start; advances by deltaTime each frame
  double deltaTime = 0.0;           ///< scaled seconds of this frame; the fixed step inside FixedUpdate
  double unscaledTime = 0.0;        ///< real seconds since start, as seen by frames
  double unscaledDeltaTime = 0.0;   ///< real seconds of this frame
  double realtimeSinceStartup = 0;  ///< real seconds since the engine was created, read from the clock
  double fixedTime = 0.0;           ///< scaled seconds covered by fixed steps so far
  double fixedDeltaTime = 0.02;     ///< scaled seconds per fixed step
  double timeScale = 1.0;           ///< factor from real to scaled time; 0 pauses the game
  double maximumDeltaTime = 1.0 / 3.0;  ///< cap on one frame's real time before scaling, seconds
  int64_t frameCount = 0;           ///< frames started so far
  bool inFixedTimeStep = false;     ///< true while FixedUpdate and the physics step run
};

}  // namespace engine
