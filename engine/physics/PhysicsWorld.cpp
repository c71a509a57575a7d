#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MovedTransforms.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, 4.4 MB made
// and written through before the first step. A race of a few hundred racers needs far fewer; past
// the pool Bullet takes each one from the heap instead, and the simulation is the same.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()),
      moved_(std::make_unique<MovedTransforms>()) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(ToBt(gravity_));
  // Only bodies that are awake (every solid Rigidbody) get new broadphase boxes each step; fixed
  // ones get theirs when placed. A course holds far more fixed colliders than moving ones.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not call back into it.
  for (auto& record : records_) {
    for (Collider* collider : record->colliders) collider->world_ = nullptr;
    if (record->rigidbody) record->rigidbody->world_ = nullptr;
  }
  pending_.clear();
  records_.clear();
  byObject_.clear();
}

void PhysicsWorld::Run(FramePhase phase, Engine& /*engine*/) {
  if (phase == FramePhase::PhysicsStep) Step(static_cast<float>(engine_.Time().fixedDeltaTime));
}

void PhysicsWorld::Step(float step) {
  if (!(step > 0.0f)) return;
  SyncTransforms();
  for (auto& record : records_)
    for (auto& body : record->bodies)
      if (body->rigid()) body->velocityBeforeStep = ToGlm(body->rigid()->getLinearVelocity());
  world_->stepSimulation(step, 0, step);
  WriteBack();
  SyncTriggers();
  // Bullet leaves the broadphase boxes where the step began; contact tests and queries need them
  // now (fixed bodies' boxes stay where they were placed).
  world_->updateAabbs();
  SendContacts();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!layers_.Ignore(layer1, layer2, ignore)) {
    engine_.Logger().Warning("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
                             std::to_string(layer1) + " and " + std::to_string(layer2) + ")");
    return;
  }
  layersChanged_ = true;
}

int PhysicsWorld::BodyCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.serial_ = nextSerial_++;
  PhysicsObject& record = Record(collider.gameObject());
  record.colliders.push_back(&collider);
  Touch(record);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.world_ != this) return;
  collider.world_ = nullptr;
  auto it = byObject_.find(&collider.gameObject());
  if (it == byObject_.end()) return;
  PhysicsObject& record = *it->second;
  record.bodies.clear();  // none may keep pointing at the collider
  std::erase(record.colliders, &collider);
  Touch(record);
  if (record.Empty()) Forget(record);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
  if (rigidbody.world_ == this) return;
  PhysicsObject& record = Record(rigidbody.gameObject());
  if (record.rigidbody) {
    engine_.Logger().Warning("'" + rigidbody.gameObject().name() +
                             "' already has a Rigidbody; the second one is ignored");
    if (record.Empty()) Forget(record);
    return;
  }
  rigidbody.world_ = this;
  record.rigidbody = &rigidbody;
  Touch(record);
  MarkBelowChanged(rigidbody.transform());
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody, bool hierarchyAlive) {
  if (rigidbody.world_ != this) return;
  rigidbody.world_ = nullptr;
  auto it = byObject_.find(&rigidbody.gameObject());
  if (it == byObject_.end()) return;
  PhysicsObject& record = *it->second;
  record.bodies.clear();  // keeps the velocity in the component
  record.rigidbody = nullptr;
  Touch(record);
  if (record.Empty()) Forget(record);
  if (hierarchyAlive) MarkBelowChanged(rigidbody.transform());
}

void PhysicsWorld::MarkChanged(GameObject& object) {
  if (auto it = byObject_.find(&object); it != byObject_.end()) Touch(*it->second);
}

void PhysicsWorld::Touch(PhysicsObject& record) {
  record.dirty = true;
  Enqueue(record);
}

void PhysicsWorld::Enqueue(PhysicsObject& record) {
  if (record.queued) return;
  record.queued = true;
  pending_.push_back(&record);
}

void PhysicsWorld::MarkBelowChanged(Transform& root) {
  // Colliders below a Rigidbody belong to it; they learn of a new or departed one when rebuilt.
  for (Transform* child : root.children()) {
    MarkChanged(child->gameObject());
    MarkBelowChanged(*child);
  }
}

PhysicsObject& PhysicsWorld::Record(GameObject& object) {
  if (auto it = byObject_.find(&object); it != byObject_.end()) return *it->second;
  records_.push_back(std::make_unique<PhysicsObject>(object, nextSerial_++));
  PhysicsObject& record = *records_.back();
  byObject_.emplace(&object, &record);
  moved_->WatchChain(object.transform());
  return record;
}

void PhysicsWorld::Forget(PhysicsObject& record) {
  if (record.queued) std::erase(pending_, &record);
  byObject_.erase(&record.gameObject);
  std::erase_if(records_, [&](const std::unique_ptr<PhysicsObject>& r) { return r.get() == &record; });
}

}  // namespace engine
