#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

/// Axes along which a body may not move or about which it may not turn (world axes), as bits.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

/// Both sets of frozen axes.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
/// The frozen axes the two sets share.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// Every axis not frozen in a.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                           static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// Whether every bit of b is set in a.
constexpr bool HasAll(RigidbodyConstraints a, RigidbodyConstraints b) { return (a & b) == b; }

/// How AddForce reads its vector.
enum class ForceMode {
  Force,           ///< newtons, acting over the next step
  Acceleration,    ///< metres per second per second, acting over the next step, whatever the mass
  Impulse,         ///< newton seconds, at once
  VelocityChange,  ///< metres per second, at once, whatever the mass
};

/// Puts an object under the physics world's control. A dynamic body moves under gravity, contacts
/// and the velocity the game gives it, and its transform is written after every step; a kinematic
/// body follows its transform and pushes dynamic bodies out of its way. The body's shape is made
/// of the solid colliders on the same object (without any it still moves, touching nothing).
///
/// Settings can be changed at any time; the world picks them up before its next step or query.
class Rigidbody final : public Component {
public:
  ~Rigidbody() override;

  /// Joins the physics world.
  void OnEnable() override;
  /// Leaves the physics world.
  void OnDisable() override;
  /// Leaves the physics world.
  void OnDestroy() override;

  /// Mass in kilograms (dynamic bodies only; a value below 1e-7 counts as 1e-7).
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  /// A kinematic body is moved by its transform only.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  /// Whether the world's gravity pulls the body.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  /// Linear drag: the velocity is divided by (1 + drag x step) every step, 1 per second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular drag, read like drag.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// Frozen axes.
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Whether turning is frozen about all three axes.
  bool freezeRotation() const { return HasAll(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool value);

  /// Velocity in world space, metres per second. Setting it acts at once (frozen axes stay at
  /// zero); a kinematic body ignores it.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  /// Angular velocity in world space, radians per second.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  /// Pushes a dynamic body through its centre. Force and Acceleration need the body to be in a world.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// World position of the body (its transform's while it is out of the world).
  glm::vec3 position() const;

  /// The smallest mass a dynamic body gets, kilograms.
  static constexpr float kMinMass = 1e-7f;

private:
  friend class PhysicsWorld;
  friend class PhysicsBody;

  void Changed();

  PhysicsWorld* world_ = nullptr;
  btRigidBody* body_ = nullptr;  // set by the world while a Bullet body stands for this component
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  glm::vec3 velocity_{0.0f};         // kept while no Bullet body exists, m/s
  glm::vec3 angularVelocity_{0.0f};  // kept while no Bullet body exists, rad/s
};

}  // namespace engine
