#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, as seen by the object that receives the message.
struct ContactPoint {
  glm::vec3 point{0.0f};        ///< world point on the other collider's surface, metres
  glm::vec3 normal{0.0f};       ///< unit normal pointing from the other collider towards this one
  float separation = 0.0f;      ///< gap between the surfaces, negative while they overlap, metres
  Ref<Collider> thisCollider;   ///< the receiver's own collider
  Ref<Collider> otherCollider;  ///< the collider it touched
};

/// A contact between a body and another collider, handed to OnCollisionEnter of every behaviour of
/// both objects. Each side gets its own copy, describing the other side.
struct Collision {
  Ref<Collider> collider;              ///< the other collider
  Ref<Rigidbody> rigidbody;            ///< the other collider's body, empty for a static collider
  std::vector<ContactPoint> contacts;  ///< the touching points, at least one
  /// Velocity of the other object minus that of this one, as they met (before the step that
  /// resolved the contact), metres per second.
  glm::vec3 relativeVelocity{0.0f};

  /// The other object, or nullptr once it is gone.
  GameObject* gameObject() const;
  /// The other object's transform, or nullptr once it is gone.
  Transform* transform() const;
};

}  // namespace engine
