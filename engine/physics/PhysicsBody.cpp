#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet scales velocity by (1 - damping)^dt each step; drag as the game reads it divides the
// velocity by (1 + drag x dt). Both agree when damping = 1 - (1 + drag x dt)^(-1/dt).
btScalar DampingFor(float drag, float step) {
  if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
  const double damping = 1.0 - std::pow(1.0 + double(drag) * step, -1.0 / step);
  return static_cast<btScalar>(std::clamp(damping, 0.0, 1.0));
}

btVector3 LinearFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return btVector3(HasAll(c, C::FreezePositionX) ? 0 : 1, HasAll(c, C::FreezePositionY) ? 0 : 1,
                   HasAll(c, C::FreezePositionZ) ? 0 : 1);
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return btVector3(HasAll(c, C::FreezeRotationX) ? 0 : 1, HasAll(c, C::FreezeRotationY) ? 0 : 1,
                   HasAll(c, C::FreezeRotationZ) ? 0 : 1);
}

// The inertia a compound gives its body: that of a box the size of the shape's bounds. A single
// shape gets the same, so bodies turn and take knocks as they did when every body was a compound.
btVector3 BoundsInertia(const btCollisionShape& shape, btScalar mass) {
  btTransform identity;
  identity.setIdentity();
  btVector3 low, high;
  shape.getAabb(identity, low, high);
  const btVector3 size = high - low;
  const btScalar x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
  return btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / btScalar(12.0));
}

// Filter bits are ints in Bullet; our masks are 32 layer bits.
int Bits(LayerMask mask) { return static_cast<int>(mask); }

}  // namespace

PhysicsBody::PhysicsBody(btDiscreteDynamicsWorld& world, PhysicsObject& owner, Kind kind,
                         std::vector<Collider*> colliders, const BodyPose& pose, LayerMask collidesWith,
                         float fixedStep)
    : world_(world), owner_(owner), kind_(kind), colliders_(std::move(colliders)), pose_(pose) {
  BuildShape(pose);
  if (kind_ == Kind::Dynamic || kind_ == Kind::Kinematic)
    BuildRigid(pose, fixedStep);
  else
    BuildFixed(pose);
  object_->setUserPointer(this);
  const int group = Bits(LayerBit(owner_.layer));
  if (rigid_)
    world_.addRigidBody(rigid_, group, Bits(collidesWith));
  else
    world_.addCollisionObject(object_.get(), group, Bits(collidesWith));
}

PhysicsBody::~PhysicsBody() {
  if (rigid_) {
    if (rigidbody_ && rigidbody_->body_ == rigid_) {
      rigidbody_->velocity_ = ToGlm(rigid_->getLinearVelocity());
      rigidbody_->angularVelocity_ = ToGlm(rigid_->getAngularVelocity());
      rigidbody_->body_ = nullptr;
    }
    world_.removeRigidBody(rigid_);
  } else {
    world_.removeCollisionObject(object_.get());
  }
}

void PhysicsBody::BuildShape(const BodyPose& pose) {
  for (Collider* collider : colliders_) {
    shapes_.push_back(collider->CreateShape(pose.scale));
    offsets_.push_back(collider->center() * pose.scale);
  }
  if (shapes_.size() == 1) {
    shift_ = offsets_.front();
    return;
  }
  compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
  for (size_t i = 0; i < shapes_.size(); ++i) {
    btTransform local;
    local.setIdentity();
    local.setOrigin(ToBt(offsets_[i]));
    compound_->addChildShape(local, shapes_[i].get());
  }
}

btCollisionShape& PhysicsBody::Shape() const {
  if (compound_) return *compound_;
  return *shapes_.front();
}

btTransform PhysicsBody::Placement(const BodyPose& pose) const {
  if (shift_ == glm::vec3(0.0f)) return btTransform(ToBt(pose.rotation), ToBt(pose.position));
  return btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * shift_));
}

glm::vec3 PhysicsBody::ObjectPosition() const {
  return ObjectPosition(ToGlm(object_->getWorldTransform().getRotation()));
}

glm::vec3 PhysicsBody::ObjectPosition(const glm::quat& rotation) const {
  const glm::vec3 origin = ToGlm(object_->getWorldTransform().getOrigin());
  if (shift_ == glm::vec3(0.0f)) return origin;
  return origin - rotation * shift_;
}

void PhysicsBody::BuildRigid(const BodyPose& pose, float fixedStep) {
  rigidbody_ = owner_.rigidbody;
  const Rigidbody& rb = *rigidbody_;
  const bool dynamic = kind_ == Kind::Dynamic;
  const btScalar mass = dynamic ? std::max(rb.mass(), Rigidbody::kMinMass) : 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic && !compound_) inertia = BoundsInertia(Shape(), mass);
  if (dynamic && compound_ && compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);

  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &Shape(), inertia);
  info.m_startWorldTransform = Placement(pose);
  info.m_linearDamping = DampingFor(rb.drag(), fixedStep);
  info.m_angularDamping = DampingFor(rb.angularDrag(), fixedStep);
  auto body = std::make_unique<btRigidBody>(info);
  rigid_ = body.get();
  if (!dynamic)
    rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // Sleeping bodies would hang in the air when what they rest on moves away by its transform.
  rigid_->setActivationState(DISABLE_DEACTIVATION);
  rigid_->setLinearFactor(LinearFactor(rb.constraints()));
  rigid_->setAngularFactor(AngularFactor(rb.constraints()));
  if (!rb.useGravity()) {
    rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(btVector3(0, 0, 0));
  }
  if (dynamic) {
    rigid_->setLinearVelocity(ToBt(rb.velocity_) * rigid_->getLinearFactor());
    rigid_->setAngularVelocity(ToBt(rb.angularVelocity_) * rigid_->getAngularFactor());
  }
  rigidbody_->body_ = rigid_;
  object_ = std::move(body);
}

void PhysicsBody::BuildFixed(const BodyPose& pose) {
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(&Shape());
  object_->setWorldTransform(Placement(pose));
  object_->setInterpolationWorldTransform(Placement(pose));
  int flags = object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (kind_ == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object_->setCollisionFlags(flags);
  // Fixed bodies move only when placed, which updates their broadphase box; the world's step
  // leaves resting ones alone (it updates only bodies that are awake).
  object_->setActivationState(ISLAND_SLEEPING);
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  if (colliders_.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(colliders_.size())) return colliders_.front();
  return colliders_[static_cast<size_t>(childIndex)];
}

void PhysicsBody::Place(const BodyPose& pose) {
  const btTransform placement = Placement(pose);
  object_->setWorldTransform(placement);
  // A kinematic body keeps its previous placement here, so Bullet derives its velocity from the move.
  if (kind_ != Kind::Kinematic) object_->setInterpolationWorldTransform(placement);
  world_.updateSingleAabb(object_.get());
  pose_.position = pose.position;
  pose_.rotation = pose.rotation;
}

float PhysicsBody::SurfaceDistance(int childIndex, const glm::vec3& worldPoint) const {
  const Collider* collider = ColliderAt(childIndex);
  if (!collider) return 0.0f;
  const size_t index =
      childIndex >= 0 && childIndex < static_cast<int>(offsets_.size()) ? size_t(childIndex) : 0;
  // A single shape's body stands at the collider's centre already.
  const glm::vec3 local = ToGlm(object_->getWorldTransform().invXform(ToBt(worldPoint)));
  return collider->SurfaceDistance(compound_ ? local - offsets_[index] : local, pose_.scale);
}

bool PhysicsBody::SameThing(const PhysicsBody& a, const PhysicsBody& b) {
  if (&a.owner_ == &b.owner_) return true;
  const Rigidbody* attached = a.owner_.attached.Get();
  return attached && attached == b.owner_.attached.Get();
}

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
