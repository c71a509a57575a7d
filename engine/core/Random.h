#pragma once

#include <cstdint>

namespace engine {

/// The engine's one seeded random source. The generator and the mapping to ranges are our own,
/// so a seed gives the same draws with every compiler and standard library.
class Random {
public:
  explicit Random(uint64_t seed = 1) { SetSeed(seed); }

  /// Restarts the sequence from a seed.
  void SetSeed(uint64_t seed);
  /// A float between min and max, both ends included.
  float Range(float min, float max);
  /// An integer from min up to but not including max; min when max <= min.
  int Range(int min, int max);
  /// A float in [0, 1], both ends included.
  float Value();
  /// The next raw 64-bit draw.
  uint64_t Next();

private:
  uint64_t state_[4] = {};
};

}  // namespace engine
