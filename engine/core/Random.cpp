/*
 * Produces repeatable random numbers from four 64-bit state words. SetSeed fills them, Next
 * advances them, and Value and both Range forms derive from Next, so the same seed and call order
 * give the same results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::SetSeed(uint64_t seed) {
  // SplitMix advances seed by reference, so each word differs.
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and well distributed.
uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
  const uint32_t bits = static_cast<uint32_t>(Next() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  // An empty range returns min without using up a number; otherwise max is excluded, so Range(0,
  // 3) gives 0, 1 or 2.
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace engine
