/*
 * Stateless arithmetic on vectors, angles and random draws; the one thing a call changes is the
 * generator its caller passes in. AngleBetween measures from its second vector, CalculateAngle
 * from straight up with mostly signed results, so their angles are not interchangeable.
 */
#include "src/tools/OxMaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"

namespace Oxwelle::Tools {

namespace {

// The arctangent of a single ratio covers only -90 to 90 degrees, so the caller has to pick the
// quadrant first.
float AtanDegrees(double ratio) { return static_cast<float>(glm::degrees(std::atan(ratio))); }

}  // namespace

glm::vec2 OxMaths::Vector3ToVector2(const glm::vec3& target) { return {target.x, target.y}; }

glm::vec3 OxMaths::Vector2ToVector3(const glm::vec2& target) { return {target.x, target.y, 0.0f}; }

glm::vec3 OxMaths::Vector2ToVector3(const glm::vec2& target, float newZValue) {
  return {target.x, target.y, newZValue};
}

glm::vec3 OxMaths::RoundVector3(const glm::vec3& vector) {
  // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
  return {std::nearbyint(vector.x), std::nearbyint(vector.y), std::nearbyint(vector.z)};
}

glm::vec3 OxMaths::RandomVector3(const glm::vec3& minimum, const glm::vec3& maximum, engine::Random& random) {
  const float x = random.Range(minimum.x, maximum.x);
  const float y = random.Range(minimum.y, maximum.y);
  const float z = random.Range(minimum.z, maximum.z);
  return {x, y, z};
}

// With pivot (1, 1), point (2, 1) and 90 degrees, dx is 1 and dy is 0, which gives (1, 2, 0).
glm::vec3 OxMaths::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, float angle) {
  const float radians = glm::radians(angle);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float dx = point.x - pivot.x;
  const float dy = point.y - pivot.y;
  return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c, 0.0f};
}

glm::vec3 OxMaths::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                          const glm::vec3& angle) {
  return RotatePointAroundPivot(point, pivot, engine::QuatFromEuler(angle));
}

// Moves the pivot to the origin, turns, and moves back; quaternion must have unit length, or the
// distance to the pivot changes.
glm::vec3 OxMaths::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                          const glm::quat& quaternion) {
  return quaternion * (point - pivot) + pivot;
}

float OxMaths::AngleBetween(const glm::vec2& vectorA, const glm::vec2& vectorB) {
  // Doubles keep the product of two squared float lengths from overflowing.
  const glm::dvec2 a(vectorA);
  const glm::dvec2 b(vectorB);
  const double lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  // Too short to have a direction: call it no angle rather than divide by zero.
  if (!(lengths >= 1e-15)) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would return NaN.
  const double cosine = std::clamp(glm::dot(a, b) / lengths, -1.0, 1.0);
  const float angle = static_cast<float>(glm::degrees(std::acos(cosine)));
  // acos yields only 0 to 180, so the sign of the cross product picks the side: (0, -1) against
  // (1, 0) has angle 90 and crossZ 1, hence 270.
  const double crossZ = a.x * b.y - a.y * b.x;
  return crossZ > 0.0 ? 360.0f - angle : angle;
}

int OxMaths::Sum(std::span<const int> thingsToAdd) {
  // Unsigned addition wraps, where overflow of a signed total would be undefined.
  uint32_t total = 0;
  for (int value : thingsToAdd) total += static_cast<uint32_t>(value);
  return static_cast<int>(total);
}

int OxMaths::RollADice(int numberOfSides, engine::Random& random) { return random.Range(1, numberOfSides); }

bool OxMaths::Chance(int percent, engine::Random& random) { return random.Range(0, 100) <= percent; }

float OxMaths::Approach(float from, float to, float amount) {
  if (from < to) return std::min(from + amount, to);
  return std::max(from - amount, to);
}

// A and B must differ, since their difference is the divisor. 15 from 0..10 onto 100..200 gives
// 250.
float OxMaths::Remap(float x, float A, float B, float C, float D) { return C + (x - A) / (B - A) * (D - C); }

float OxMaths::RoundToClosest(float value, std::span<const float> possibleValues) {
  if (possibleValues.empty()) return 0.0f;
  float closest = possibleValues.front();
  for (float candidate : possibleValues) {
    // The strict comparison keeps the earlier element on a tie: 2 against {1, 3} gives 1.
    if (std::fabs(candidate - value) < std::fabs(closest - value)) closest = candidate;
  }
  return closest;
}

// Each quadrant adds its own offset: (-1, -1) gives 90 + 45 = 135, (1, -1) gives -90 - 45 = -135.
// Testing the signs first also keeps zero out of the divisors.
float OxMaths::CalculateAngle(const glm::vec2& velocity) {
  const double x = velocity.x;
  const double y = velocity.y;
  if (x < 0.0) {
    if (y > 0.0) return AtanDegrees(-x / y);
    if (y == 0.0) return 90.0f;
    return 90.0f + AtanDegrees(y / x);
  }
  if (x > 0.0) {
    if (y < 0.0) return -90.0f - AtanDegrees(-y / x);
    if (y > 0.0) return -AtanDegrees(x / y);
    return 270.0f;
  }
  if (y < 0.0) return 180.0f;
  return 0.0f;
}

}  // namespace Oxwelle::Tools
