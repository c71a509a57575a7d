#pragma once

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace testing_support {

/// A headless engine on a manual clock with a fixed seed; frames of 1/60 s.
class EngineFixture : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 60.0;

  /// Advances the clock by dt and runs one frame, n times.
  void RunFrames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(dt);
      engine.Frame();
    }
  }
  /// Runs frames until pred holds; returns the number of frames run, or -1 after the limit.
  template <typename Pred>
  int FramesUntil(Pred pred, int limit = 100000, double dt = kFrame) {
    for (int i = 1; i <= limit; ++i) {
      RunFrames(1, dt);
      if (pred()) return i;
    }
    return -1;
  }

  engine::ManualClock clock;
  engine::Engine engine{clock, 12345};
};

}  // namespace testing_support
