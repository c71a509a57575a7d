#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace engine {
class Random;
}

namespace Oxwelle::Tools {

/// Small maths helpers for vectors, angles and dice. Angles are in degrees; the axes are the
/// engine's (x right, y up, z forward).
class OxMaths {
public:
  OxMaths() = delete;

  /// (x, y) of a 3D vector.
  static glm::vec2 Vector3ToVector2(const glm::vec3& target);
  /// (x, y, 0).
  static glm::vec3 Vector2ToVector3(const glm::vec2& target);
  /// (x, y, newZValue).
  static glm::vec3 Vector2ToVector3(const glm::vec2& target, float newZValue);
  /// Each component rounded to the nearest whole number, halves to the even neighbour.
  static glm::vec3 RoundVector3(const glm::vec3& vector);
  /// Each component drawn uniformly between the matching components, both ends included.
  static glm::vec3 RandomVector3(const glm::vec3& minimum, const glm::vec3& maximum, engine::Random& random);

  /// The point turned by angle about the z axis through pivot, in the x-y plane; the result's z is 0.
  static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, float angle);
  /// The point turned about pivot by the rotation of these Euler angles (z, then x, then y).
  static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                          const glm::vec3& angle);
  /// The point turned about pivot by quaternion.
  static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                          const glm::quat& quaternion);

  /// The counter-clockwise angle from vectorB round to vectorA, 0 up to 360: against the positive x
  /// axis this is the direction of vectorA. 0 when either vector is zero.
  static float AngleBetween(const glm::vec2& vectorA, const glm::vec2& vectorB);
  /// The sum of the values, wrapping at the 32-bit limits.
  static int Sum(std::span<const int> thingsToAdd);
  /// A whole number from 1 up to but not including numberOfSides (six sides give 1 to 5).
  static int RollADice(int numberOfSides, engine::Random& random);
  /// True when a draw from 0 to 99 is at most percent: 0 still wins one time in a hundred.
  static bool Chance(int percent, engine::Random& random);
  /// from moved by amount toward to, never past it.
  static float Approach(float from, float to, float amount);
  /// x mapped from the range A..B onto C..D, without clamping.
  static float Remap(float x, float A, float B, float C, float D);
  /// The element of possibleValues nearest to value, the earliest on a tie; 0 when there is none.
  static float RoundToClosest(float value, std::span<const float> possibleValues);
  /// The direction of velocity counter-clockwise from the positive y axis: 0 to 180 on the left
  /// (x < 0), 0 to -180 on the right, except straight right, which gives 270. The zero vector gives 0.
  static float CalculateAngle(const glm::vec2& velocity);
};

}  // namespace Oxwelle::Tools
