/*
 * Ties a collider's life cycle to the physics world. Enabling asks the world to add it, and
 * leaving asks for removal only while world_ is set. The setters report real changes only.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // The derived part is already gone here, so the world must not call CreateShape during this
  // removal.
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (world_) return;
  if (auto* world = GetEngine().GetSystem<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::ShapeChanged() {
  if (world_) world_->MarkChanged(gameObject());
}

}  // namespace engine
