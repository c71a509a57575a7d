#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Smallest half extent or radius a shape is built with, so a flat or zero-sized collider stays valid.
inline constexpr float kMinShapeExtent = 1e-4f;

/// Conversions between the engine's maths types and Bullet's (same axes, same units).
inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
