#pragma once

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace sdk::tests {

/// A second headless engine on its own manual clock, for a test case that needs a fresh start.
struct ScratchEngine {
  explicit ScratchEngine(uint64_t seed = 7) : engine(clock, seed) {}

  /// Advances the clock by dt and runs one frame, n times.
  void RunFrames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(dt);
      engine.Frame();
    }
  }

  engine::ManualClock clock;
  engine::Engine engine;
};

}  // namespace sdk::tests
