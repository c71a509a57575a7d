/*
 * Keeps a body's settings and velocities and passes them to Bullet by two routes. Setters for
 * mass, drag, gravity, kinematic state and constraints store the value and tell the joined world
 * that the object changed, while velocities and forces go straight to the Bullet body when there
 * is one. Without a Bullet body, velocities are kept in the fields and the position comes from the
 * transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // Normally gone already through OnDisable or OnDestroy; the object may be half torn down here.
  if (world_) world_->RemoveRigidbody(*this, false);
}

void Rigidbody::OnEnable() {
  if (world_) return;
  if (auto* world = GetEngine().GetSystem<PhysicsWorld>()) world->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::Changed() {
  if (world_) world_->MarkChanged(gameObject());
}

void Rigidbody::SetMass(float kilograms) {
  if (mass_ == kilograms) return;
  mass_ = kilograms;
  Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  Changed();
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  if (drag_ == drag) return;
  drag_ = drag;
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  if (angularDrag_ == drag) return;
  angularDrag_ = drag;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  Changed();
}

void Rigidbody::SetFreezeRotation(bool value) {
  // Position bits pass through untouched. Clearing also drops single frozen axes: FreezePositionX
  // | FreezeRotationY becomes FreezePositionX.
  SetConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                       : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (isKinematic_) return;
  velocity_ = velocity;
  if (!body_) return;
  // The factor scales each axis, so a zero factor cancels that axis. Reading the result back keeps
  // the stored copy equal to what Bullet holds.
  body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
  velocity_ = ToGlm(body_->getLinearVelocity());
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (isKinematic_) return;
  angularVelocity_ = velocity;
  if (!body_) return;
  body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
  angularVelocity_ = ToGlm(body_->getAngularVelocity());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic_) return;
  // The floor keeps the impulse division finite when the mass is set to zero.
  const float mass = std::max(mass_, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      if (body_) body_->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's division by it: 3 m/s² on 2 kg is applied as 6 N.
      if (body_) body_->applyCentralForce(ToBt(force * mass));
      break;
    case ForceMode::Impulse:
      // Works without a Bullet body too, through the stored velocity. An impulse of 10 on 2 kg
      // adds 5 m/s.
      SetVelocity(velocity() + force / mass);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
}

glm::vec3 Rigidbody::position() const {
  const PhysicsBody* body = PhysicsBody::Of(body_);
  return body ? body->ObjectPosition() : transform().position();
}

}  // namespace engine
