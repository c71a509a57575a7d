#pragma once

#include <glm/glm.hpp>

/// Vector helpers of the walker that read a zero vector safely (its direction is zero, not NaN).
namespace walker_math {

/// The unit vector along v, or zero for a zero vector.
inline glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : glm::vec3(0.0f);
}
/// The part of v along a direction (need not be unit length).
inline glm::vec3 Project(const glm::vec3& v, const glm::vec3& onto) {
  const float sq = glm::dot(onto, onto);
  return sq > 1e-24f ? onto * (glm::dot(v, onto) / sq) : glm::vec3(0.0f);
}
/// v without its part along the plane's normal.
inline glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  return v - Project(v, normal);
}
/// v without its part along a unit direction.
inline glm::vec3 RemoveDotVector(const glm::vec3& v, const glm::vec3& direction) {
  return v - direction * glm::dot(v, direction);
}

}  // namespace walker_math
