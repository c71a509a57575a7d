#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MovedTransforms.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

BodyPose ReadPose(const Transform& transform) {
  return BodyPose{transform.position(), transform.rotation(), transform.lossyScale()};
}

bool SamePlace(const BodyPose& a, const BodyPose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

// Whether a query on these layers must see the object up to date: it is on one of them now, or
// its bodies were built on one.
bool Looked(const PhysicsObject& record, LayerMask layers) {
  return layers == kAllLayers || (LayerBit(record.gameObject.layer()) & layers) != 0 ||
         (LayerBit(record.layer) & layers) != 0;
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
  // Every object is visited, so the changes heard of only need their new parents watched.
  TakeMoved(false);
  if (layersChanged_) {
    layersChanged_ = false;
    for (auto& record : records_) record->dirty = true;
  }
  for (auto& record : records_) SyncObject(*record);
  for (PhysicsObject* record : pending_) record->queued = false;
  pending_.clear();
}

void PhysicsWorld::SyncQueried(LayerMask layers) {
  if (layersChanged_) {
    layersChanged_ = false;
    for (auto& record : records_) Touch(*record);
  }
  TakeMoved(true);
  due_.clear();
  std::erase_if(pending_, [&](PhysicsObject* record) {
    if (!Looked(*record, layers)) return false;
    record->queued = false;
    due_.push_back(record);
    return true;
  });
  // Registration order, as a visit of every object would go: Bullet's results depend on the
  // order bodies are rebuilt and moved in.
  std::sort(due_.begin(), due_.end(),
            [](const PhysicsObject* a, const PhysicsObject* b) { return a->serial < b->serial; });
  for (PhysicsObject* record : due_) SyncObject(*record);
}

void PhysicsWorld::TakeMoved(bool enqueue) {
  bool everything = false;
  moved_->Take(movedNow_, everything);
  if (everything) {
    for (auto& record : records_) {
      moved_->WatchChain(record->gameObject.transform());
      if (enqueue) Enqueue(*record);
    }
  }
  for (Transform* transform : movedNow_) {
    // A transform that changed parent has new ones above it to watch.
    moved_->WatchChain(*transform);
    if (enqueue) EnqueueBelow(*transform);
  }
}

void PhysicsWorld::EnqueueBelow(Transform& transform) {
  if (auto it = byObject_.find(&transform.gameObject()); it != byObject_.end()) Enqueue(*it->second);
  // Only watched transforms have objects of the world at or below them.
  for (Transform* child : transform.children())
    if (moved_->Watches(*child)) EnqueueBelow(*child);
}

void PhysicsWorld::SyncObject(PhysicsObject& record) {
  GameObject& object = record.gameObject;
  if (object.destroyPending()) {
    // Gone at the end of the frame; it already takes no part in later steps of this one.
    record.bodies.clear();
    record.dirty = false;
    return;
  }
  // Nothing on the way from this object to the root moved since the last sync: skip reading the
  // world placement (most of the cost when every ray cast syncs its layers).
  const uint64_t stamp = object.transform().ChainStamp();
  const bool unchanged = !record.dirty && record.layer == object.layer() && stamp == record.syncedStamp;
  if (unchanged) return;
  record.syncedStamp = stamp;
  const BodyPose pose = ReadPose(object.transform());
  const bool rescaled = !record.bodies.empty() && record.bodies.front()->pose().scale != pose.scale;
  if (record.dirty || rescaled || record.layer != object.layer()) {
    Rebuild(record);
    return;
  }
  for (auto& body : record.bodies)
    if (!SamePlace(body->pose(), pose)) body->Place(pose);
}

void PhysicsWorld::Rebuild(PhysicsObject& record) {
  record.bodies.clear();
  record.dirty = false;
  record.layer = record.gameObject.layer();
  record.attached = Ref<Rigidbody>(record.rigidbody ? record.rigidbody
                                                    : record.gameObject.GetComponentInParent<Rigidbody>());
  const BodyPose pose = ReadPose(record.gameObject.transform());
  const LayerMask collidesWith = layers_.CollidesWith(record.layer);
  const float step = static_cast<float>(engine_.Time().fixedDeltaTime);

  std::vector<Collider*> solid;
  std::vector<Collider*> triggers;
  for (Collider* collider : record.colliders) (collider->isTrigger() ? triggers : solid).push_back(collider);

  using Kind = PhysicsBody::Kind;
  if (record.rigidbody || !solid.empty()) {
    const Kind kind = !record.rigidbody                 ? Kind::Static
                      : record.rigidbody->isKinematic() ? Kind::Kinematic
                                                        : Kind::Dynamic;
    record.bodies.push_back(
        std::make_unique<PhysicsBody>(*world_, record, kind, std::move(solid), pose, collidesWith, step));
  }
  for (Collider* trigger : triggers)
    record.bodies.push_back(std::make_unique<PhysicsBody>(
        *world_, record, Kind::Trigger, std::vector<Collider*>{trigger}, pose, collidesWith, step));
}

void PhysicsWorld::WriteBack() {
  // A body written back is in step with its transform already; only what hangs below it moved.
  std::vector<Transform*> written;
  moved_->SetMuted(true);
  for (auto& record : records_) {
    for (auto& body : record->bodies) {
      if (body->kind() != PhysicsBody::Kind::Dynamic) continue;
      const btTransform& placement = body->object().getWorldTransform();
      Transform& transform = record->gameObject.transform();
      // A frozen body keeps the game's rotation exactly, free of Bullet's rounding.
      if (!record->rigidbody || !record->rigidbody->freezeRotation()) {
        const glm::quat rotation = ToGlm(placement.getRotation());
        transform.SetPosition(body->ObjectPosition(rotation));
        transform.SetRotation(rotation);
      } else {
        transform.SetPosition(body->ObjectPosition(transform.rotation()));
      }
      body->SetPose(BodyPose{transform.position(), transform.rotation(), body->pose().scale});
      written.push_back(&transform);
    }
  }
  moved_->SetMuted(false);
  for (Transform* transform : written)
    for (Transform* child : transform->children()) moved_->Add(*child);
}

void PhysicsWorld::SyncTriggers() {
  // A trigger on a moving object follows it within the same step, before overlaps are read.
  for (auto& record : records_) {
    if (record->bodies.empty() || record->bodies.back()->kind() != PhysicsBody::Kind::Trigger) continue;
    const BodyPose pose = ReadPose(record->gameObject.transform());
    for (auto& body : record->bodies)
      if (body->kind() == PhysicsBody::Kind::Trigger && !SamePlace(body->pose(), pose)) body->Place(pose);
  }
}

}  // namespace engine
