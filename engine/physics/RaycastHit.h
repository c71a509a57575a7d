#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What a ray or sphere cast met. The handles read as empty once the collider is destroyed.
struct RaycastHit {
  glm::vec3 point{0.0f};     ///< world point where the cast met the surface, metres
  glm::vec3 normal{0.0f};    ///< unit surface normal there, pointing back towards the cast
  float distance = 0.0f;     ///< how far the cast travelled from its origin to the hit, metres
  Ref<Collider> collider;    ///< the collider that was hit
  Ref<Rigidbody> rigidbody;  ///< that collider's body, empty for a static collider

  /// The transform of the collider that was hit, or nullptr once it is gone.
  Transform* transform() const;
  /// The object of the collider that was hit, or nullptr once it is gone.
  GameObject* gameObject() const;
};

}  // namespace engine
