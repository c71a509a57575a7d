/*
 * Pins down the exact results of the maths helpers: conversions, rounding, rotation about a pivot,
 * angles in degrees, random rolls and range mapping. Several tests walk a table and add a trace
 * message, so that a failure names the case. Results that pass through trigonometry are compared
 * with a tolerance, simple ones directly. The random tests hand in their own seeded generator,
 * which makes each run repeat the same draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "src/tools/OxMaths.h"

namespace Oxwelle::Tools {
namespace {

// Needed because the sine and cosine of a right angle in floats do not come out as exact 0 and 1.
// Near 315 neighbouring floats are about 3e-5 apart, so for angles this allows only about three
// steps of error.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(OxMathsTest, VectorConversions) {
  EXPECT_EQ(OxMaths::Vector3ToVector2({1, 2, 3}), glm::vec2(1, 2));
  EXPECT_EQ(OxMaths::Vector2ToVector3({1, 2}), glm::vec3(1, 2, 0));
  EXPECT_EQ(OxMaths::Vector2ToVector3({1, 2}, 7), glm::vec3(1, 2, 7));
}

TEST(OxMathsTest, RoundVector3SendsHalvesToEven) {
  // Rounding halves away from zero would give 1, 2, 3 here instead of 0, 2, 2.
  EXPECT_EQ(OxMaths::RoundVector3({0.5f, 1.5f, 2.5f}), glm::vec3(0, 2, 2));
  // A result of negative zero also passes for -0.5, since it compares equal to 0.
  EXPECT_EQ(OxMaths::RoundVector3({-0.5f, -1.5f, 2.4f}), glm::vec3(0, -2, 2));
  EXPECT_EQ(OxMaths::RoundVector3({3.6f, -3.6f, 0}), glm::vec3(4, -4, 0));
}

TEST(OxMathsTest, RandomVector3StaysWithinEachComponent) {
  engine::Random random(11);
  // The z bounds are equal, so that component has one possible value and must come back as exactly
  // 10.
  const glm::vec3 low(-1, 5, 10), high(1, 6, 10);
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 v = OxMaths::RandomVector3(low, high, random);
    ASSERT_GE(v.x, low.x);
    ASSERT_LE(v.x, high.x);
    ASSERT_GE(v.y, low.y);
    ASSERT_LE(v.y, high.y);
    ASSERT_EQ(v.z, 10.0f);
  }
}

TEST(OxMathsTest, RotatePointAroundPivotInThePlane) {
  struct Case {
    glm::vec3 point, pivot;
    float angle;
    glm::vec3 expected;
  };
  // Positive angles turn counter-clockwise. In the first case the offset from the pivot is (1, 0),
  // which turns to (0, 1), and adding the pivot (1, 1) gives (1, 2).
  const Case cases[] = {
      {{2, 1, 0}, {1, 1, 0}, 90, {1, 2, 0}},
      {{2, 1, 0}, {1, 1, 0}, 180, {0, 1, 0}},
      {{2, 1, 0}, {1, 1, 0}, -90, {1, 0, 0}},
      {{3, 3, 5}, {0, 0, 2}, 360, {3, 3, 0}},  // z does not survive the plane turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ExpectNear(OxMaths::RotatePointAroundPivot(c.point, c.pivot, c.angle), c.expected);
  }
}

TEST(OxMathsTest, RotatePointAroundPivotByEulerAnglesAppliesZThenXThenY) {
  struct Case {
    glm::vec3 point, pivot, euler, expected;
  };
  // The single-axis cases fix the direction of each turn and the combined one fixes the order.
  // Applied as y, x, z it would take right to back, then to up, then to left, ending at (-1, 0, 0)
  // instead of (1, 0, 0).
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}, {0, 90, 0}, {0, 0, -1}},  // turning right about up swings right to back
      {{0, 0, 1}, {0, 0, 0}, {90, 0, 0}, {0, -1, 0}},  // pitching forward down
      {{1, 0, 0}, {0, 0, 0}, {0, 0, 90}, {0, 1, 0}},   // rolling right up
      // z first takes right to up, x then takes up to forward, y leaves forward turned right.
      {{1, 0, 0}, {0, 0, 0}, {90, 90, 90}, {1, 0, 0}},
      {{2, 1, 1}, {1, 1, 1}, {0, 0, 90}, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(OxMaths::RotatePointAroundPivot(c.point, c.pivot, c.euler), c.expected);
  }
}

TEST(OxMathsTest, RotatePointAroundPivotByQuaternion) {
  const glm::quat q = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  ExpectNear(OxMaths::RotatePointAroundPivot({2, 1, 4}, {1, 1, 4}, q), {1, 2, 4});
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity and the point must return unchanged
  // for any pivot.
  ExpectNear(OxMaths::RotatePointAroundPivot({5, 6, 7}, {1, 1, 1}, glm::quat(1, 0, 0, 0)), {5, 6, 7});
}

TEST(OxMathsTest, AngleBetweenIsCounterClockwiseFromB) {
  struct Case {
    glm::vec2 a, b;
    float expected;
  };
  // Results run from 0 up to 360 and are never negative: (0, -1) seen from (1, 0) is 270, not -90.
  // Lengths do not matter, and a zero vector gives 0 instead of NaN.
  const Case cases[] = {
      {{1, 0}, {1, 0}, 0},    {{0, 1}, {1, 0}, 90},   {{-1, 0}, {1, 0}, 180},
      {{0, -1}, {1, 0}, 270}, {{1, -1}, {1, 0}, 315}, {{-1, 1}, {1, 0}, 135},
      {{1, 0}, {0, 1}, 270},  {{3, 0}, {0, 0}, 0},    {{2, 2}, {5, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ") from (" << c.b.x << "," << c.b.y
                                    << ")");
    EXPECT_NEAR(OxMaths::AngleBetween(c.a, c.b), c.expected, kTolerance);
  }
}

TEST(OxMathsTest, SumWrapsAtThe32BitLimit) {
  EXPECT_EQ(OxMaths::Sum(std::vector<int>{}), 0);
  EXPECT_EQ(OxMaths::Sum(std::vector<int>{1, 2, 3, -4}), 2);
  // Signed overflow is undefined in C++, so the helper cannot get this wrap from plain int
  // addition.
  EXPECT_EQ(OxMaths::Sum(std::vector<int>{INT_MAX, 1}), INT_MIN);
  EXPECT_EQ(OxMaths::Sum(std::vector<int>{INT_MIN, -1}), INT_MAX);
}

TEST(OxMathsTest, RollADiceNeverShowsTheTopFace) {
  engine::Random random(3);
  // Seven slots let a face index its own counter directly; slots 0 and 6 stay unused.
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 6000; ++i) {
    const int face = OxMaths::RollADice(6, random);
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 5);
    ++seen[face];
  }
  for (int face = 1; face <= 5; ++face) EXPECT_GT(seen[face], 0) << face;
  // Leaving out the top face of a one-sided die would leave nothing to roll, so 1 is the expected
  // result.
  EXPECT_EQ(OxMaths::RollADice(1, random), 1);
}

TEST(OxMathsTest, ChanceBounds) {
  struct Case {
    int percent;
    int minWins, maxWins;  ///< wins out of 10000 draws
  };
  // The bounds fit a draw from 0 to 99 that wins when it is at or below the percentage. So 0 still
  // wins about 100 times in 10000, 49 wins about half the time, and 99 cannot lose.
  const Case cases[] = {
      {-1, 0, 0}, {0, 30, 200}, {49, 4500, 5500}, {99, 10000, 10000}, {150, 10000, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    engine::Random random(20240517);
    int wins = 0;
    for (int i = 0; i < 10000; ++i) wins += OxMaths::Chance(c.percent, random) ? 1 : 0;
    EXPECT_GE(wins, c.minWins);
    EXPECT_LE(wins, c.maxWins);
  }
}

TEST(OxMathsTest, ApproachNeverOvershoots) {
  struct Case {
    float from, to, amount, expected;
  };
  // The amount is a plain distance; the direction comes from the two ends. From -2 towards -8 by 4
  // gives -6, and from 10 towards 0 by 30 stops at 0.
  const Case cases[] = {
      {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {10, 0, 30, 0}, {5, 5, 1, 5}, {-2, -8, 4, -6},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(OxMaths::Approach(c.from, c.to, c.amount), c.expected) << c.from << "->" << c.to;
  }
}

TEST(OxMathsTest, Remap) {
  EXPECT_FLOAT_EQ(OxMaths::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(OxMaths::Remap(0, 0, 10, 100, 200), 100);
  EXPECT_FLOAT_EQ(OxMaths::Remap(20, 0, 10, 0, 1), 2);  // not clamped
  // The output range may run downwards: 2 is halfway through 0 to 4, and halfway from 1 to -1 is
  // 0.
  EXPECT_FLOAT_EQ(OxMaths::Remap(2, 0, 4, 1, -1), 0);
}

TEST(OxMathsTest, RoundToClosestPrefersTheEarliestOnATie) {
  // Left unsorted on purpose: for 7 the last entry, 5, is 2 away and beats 10, which is 3 away, so
  // the search has to look at the whole list.
  const std::vector<float> values{0, 10, 20, 5};
  EXPECT_FLOAT_EQ(OxMaths::RoundToClosest(7, values), 5);
  EXPECT_FLOAT_EQ(OxMaths::RoundToClosest(15, values), 10);  // 10 and 20 tie; 10 comes first
  EXPECT_FLOAT_EQ(OxMaths::RoundToClosest(-3, values), 0);
  EXPECT_FLOAT_EQ(OxMaths::RoundToClosest(100, values), 20);
  EXPECT_FLOAT_EQ(OxMaths::RoundToClosest(4, std::vector<float>{}), 0);
}

TEST(OxMathsTest, CalculateAngleQuadrants) {
  struct Case {
    glm::vec2 velocity;
    float expected;
  };
  // Zero points up and angles grow towards the left. The left side reads 0 to 180 and the right
  // side is negative, except that exactly right reads 270 and not -90. Code that compares these
  // angles must allow for that one value.
  const Case cases[] = {
      {{0, 1}, 0},
      {{-1, 1}, 45},
      {{-1, 0}, 90},
      {{-1, -1}, 135},
      {{0, -1}, 180},
      {{1, -1}, -135},
      {{1, 1}, -45},
      {{1, 0}, 270},
      {{0, 0}, 0},
      {{-1, std::sqrt(3.0f)}, 30},
      {{std::sqrt(3.0f), 1}, -60},
      {{-std::sqrt(3.0f), -1}, 120},
      {{1, -std::sqrt(3.0f)}, -150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.velocity.x << "," << c.velocity.y << ")");
    EXPECT_NEAR(OxMaths::CalculateAngle(c.velocity), c.expected, kTolerance);
  }
}

}  // namespace
}  // namespace Oxwelle::Tools
