#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// A shape that takes part in the physics world: solid, or a trigger volume that only reports
/// what enters it. A solid collider on the same object as a Rigidbody is part of that body's shape
/// and moves with it. Any other collider follows its transform (move the transform and the
/// collider moves); one on an object below a Rigidbody belongs to that body and never touches it.
/// The shape is scaled by the transform's lossyScale.
///
/// A collider joins the engine's PhysicsWorld when it is enabled on an active object and leaves it
/// when it is disabled, deactivated or destroyed. Without a world it does nothing.
class Collider : public Behaviour {
public:
  ~Collider() override;

  /// Joins the physics world.
  void OnEnable() override;
  /// Leaves the physics world.
  void OnDisable() override;
  /// Leaves the physics world.
  void OnDestroy() override;

  /// A trigger reports overlaps (OnTriggerEnter) and lets everything pass through.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  /// Centre of the shape in the object's local space (before scaling), metres.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  /// The Rigidbody on this object or the nearest one above it, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// Whether the collider is in a physics world now.
  bool isInWorld() const { return world_ != nullptr; }

protected:
  Collider() = default;
  /// Tells the world that the shape's dimensions changed.
  void ShapeChanged();

private:
  friend class PhysicsWorld;
  friend class PhysicsBody;
  friend class ContactTracker;

  /// A new Bullet shape with the dimensions multiplied by scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
  /// Distance from a point to the scaled shape's surface, negative inside. The point is in the
  /// object's rotated frame, relative to the scaled centre.
  virtual float SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const = 0;

  PhysicsWorld* world_ = nullptr;
  uint64_t serial_ = 0;  // set by the world each time the collider joins it
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
};

}  // namespace engine
