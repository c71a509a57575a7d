/*
 * Looks up the hit collider's owner on each call, so an emptied handle gives nullptr.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace engine
