/*
 * Checks that seeded draws repeat and stay within their ranges, using fixed seeds so that each run
 * sees the same values.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameDraws) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
}

TEST(RandomTest, IntegerRangeExcludesUpperEnd) {
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
  }
  EXPECT_TRUE(sawLow);
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  Random r(9);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(1.5f, 4.0f);
    // Unlike the integer range, the upper end is allowed here.
    ASSERT_GE(v, 1.5f);
    ASSERT_LE(v, 4.0f);
  }
}

}  // namespace
}  // namespace engine
