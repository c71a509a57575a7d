#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// The engine's axes: x right, y up, z forward (towards the finish); left-handed.
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
glm::quat QuatFromEuler(const glm::vec3& degrees);
/// Euler angles in degrees (z, then x, then y convention), each read back in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);
/// An angle in degrees brought into [0, 360).
float Wrap360(float degrees);
/// The shortest signed difference from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
/// A rotation that looks along forward with the given up direction.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
/// Moves current towards target by at most maxDelta, never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
/// The unsigned angle in degrees between two vectors.
float Angle(const glm::vec3& a, const glm::vec3& b);

}  // namespace engine
