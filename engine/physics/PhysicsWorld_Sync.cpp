#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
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

}  // namespace

void PhysicsWorld::SyncTransforms() { SyncLayers(kAllLayers); }

void PhysicsWorld::SyncLayers(LayerMask layers) {
  if (layersChanged_) {
    layersChanged_ = false;
    for (auto& record : records_) record->dirty = true;
  }
  for (auto& record : records_) {
    const bool looked = layers == kAllLayers || (LayerBit(record->gameObject.layer()) & layers) != 0 ||
                        (LayerBit(record->layer) & layers) != 0;
    if (looked) SyncObject(*record);
  }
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
  for (auto& record : records_) {
    for (auto& body : record->bodies) {
      if (body->kind() != PhysicsBody::Kind::Dynamic) continue;
      const btTransform& placement = body->object().getWorldTransform();
      Transform& transform = record->gameObject.transform();
      transform.SetPosition(ToGlm(placement.getOrigin()));
      // A frozen body keeps the game's rotation exactly, free of Bullet's rounding.
      if (!record->rigidbody || !record->rigidbody->freezeRotation())
        transform.SetRotation(ToGlm(placement.getRotation()));
      body->SetPose(BodyPose{transform.position(), transform.rotation(), body->pose().scale});
    }
  }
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
