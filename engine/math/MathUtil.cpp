#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  return a >= 360.0f ? 0.0f : a;
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  // The matrix is Ry * Rx * Rz: row 1, column 2 holds -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int col) { return m[col][row]; };
  const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: z and y turn about the same axis, so give it all to y.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

float DeltaAngle(float from, float to) {
  float d = Wrap360(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
}

}  // namespace engine
