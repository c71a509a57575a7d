#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// The physics world's record of one scene object: the components it registered and the Bullet
/// bodies built from them (one for the solid colliders and the Rigidbody, one per trigger).
/// The bodies are rebuilt whenever the components or their settings change.
struct PhysicsObject {
  explicit PhysicsObject(GameObject& object, uint64_t order) : gameObject(object), serial(order) {}

  bool Empty() const { return !rigidbody && colliders.empty(); }

  GameObject& gameObject;
  uint64_t serial;                   ///< registration order, for stable ordering
  Rigidbody* rigidbody = nullptr;    ///< the object's Rigidbody while it is registered
  std::vector<Collider*> colliders;  ///< registered colliders, in the order they joined
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  int layer = 0;             ///< the layer the bodies were built on
  bool dirty = true;         ///< the bodies no longer match the components
  uint64_t syncedStamp = 0;  ///< the transform's chain stamp when the bodies were last placed
  bool queued = false;       ///< in the world's list of objects to bring up to date
  /// The Rigidbody on this object or the nearest one above it, as it was at the last rebuild:
  /// colliders that share it never touch each other.
  Ref<Rigidbody> attached;
};

}  // namespace engine
