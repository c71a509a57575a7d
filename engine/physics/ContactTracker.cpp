/*
 * Turns the state Bullet holds after a step into a list of newly begun pairs. Update walks the
 * contact manifolds for solid pairs, then probes the triggers, and both routes end in Touch, which
 * decides whether a pair is new. Touch compares against the pairs of the previous call, so Update
 * has to run once after each step. The reported velocities are copied from velocityBeforeStep,
 * which must be filled in before the step runs.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Collects what one trigger overlaps: other bodies of other objects on layers it collides with.
class TriggerProbe final : public btCollisionWorld::ContactResultCallback {
public:
  explicit TriggerProbe(const PhysicsBody& trigger) : trigger_(trigger) {}

  // Replaces the base class's filter test. The layers must accept each other in both directions,
  // and a trigger without a broadphase handle matches nothing.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const btBroadphaseProxy* own = trigger_.object().getBroadphaseHandle();
    if (!own || (own->m_collisionFilterGroup & proxy->m_collisionFilterMask) == 0) return false;
    if ((proxy->m_collisionFilterGroup & own->m_collisionFilterMask) == 0) return false;
    const PhysicsBody* other = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && !PhysicsBody::SameThing(*other, trigger_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet can also report points where the shapes are merely close; a positive distance is a
    // gap, not an overlap.
    if (point.getDistance() > 0) return 0;
    // The trigger may be on either side of the pair, so it is found by address and the child index
    // is taken from the opposite side.
    const bool triggerFirst = wrap0->getCollisionObject() == &trigger_.object();
    const PhysicsBody* other =
        PhysicsBody::Of(triggerFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
    if (other) hits.emplace_back(other, triggerFirst ? index1 : index0);
    return 0;
  }

  std::vector<std::pair<const PhysicsBody*, int>> hits;  // body and child index, in the order found

private:
  const PhysicsBody& trigger_;
};

}  // namespace

std::vector<ContactEvent> ContactTracker::Update(btDiscreteDynamicsWorld& world,
                                                 const std::vector<PhysicsBody*>& triggers) {
  current_.clear();
  fresh_.clear();
  found_.clear();
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    ReadManifold(*dispatcher.getManifoldByIndexInternal(i));
  for (PhysicsBody* trigger : triggers) ReadTrigger(world, *trigger);
  // This step's pairs become the reference for the next call, which clears the old set now left in
  // current_.
  previous_.swap(current_);
  return std::move(found_);
}

void ContactTracker::ReadManifold(const btPersistentManifold& manifold) {
  const PhysicsBody* a = PhysicsBody::Of(manifold.getBody0());
  const PhysicsBody* b = PhysicsBody::Of(manifold.getBody1());
  if (!a || !b || a->kind() == PhysicsBody::Kind::Trigger || b->kind() == PhysicsBody::Kind::Trigger) return;
  const btTransform& placementA = manifold.getBody0()->getWorldTransform();
  const btTransform& placementB = manifold.getBody1()->getWorldTransform();
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    ContactSample sample{ToGlm(point.getPositionWorldOnA()), ToGlm(point.getPositionWorldOnB()),
                         ToGlm(point.m_normalWorldOnB), point.getDistance()};
    if (sample.separation > PhysicsWorld::kContactOffset) {
      // Bullet measured the point before the step moved the bodies, and its solver stops a body
      // short of what it is about to hit: a ball falling onto the ground is held a hair above it,
      // so the touch shows only where the bodies stand now. It is heard in this step, with the
      // speeds the bodies came in at.
      const btVector3 nowA = placementA(point.m_localPointA), nowB = placementB(point.m_localPointB);
      sample = ContactSample{ToGlm(nowA), ToGlm(nowB), sample.normal, (nowA - nowB).dot(point.m_normalWorldOnB)};
      if (sample.separation > PhysicsWorld::kContactOffset) continue;
    }
    Collider* onA = a->ColliderAt(point.m_index0);
    Collider* onB = b->ColliderAt(point.m_index1);
    if (!onA || !onB) continue;
    ContactEvent* event = Touch(false, *a, *onA, *b, *onB);
    if (!event) continue;
    // Another manifold may have created this event with the pair the other way round, so the
    // sample is turned to match the event's first collider.
    if (event->first.Get() != onA) {
      std::swap(sample.pointOnFirst, sample.pointOnSecond);
      sample.normal = -sample.normal;
    }
    event->points.push_back(sample);
  }
}

void ContactTracker::ReadTrigger(btDiscreteDynamicsWorld& world, PhysicsBody& trigger) {
  Collider* own = trigger.ColliderAt(0);
  if (!own) return;
  TriggerProbe probe(trigger);
  world.contactTest(&trigger.object(), probe);
  for (const auto& [other, index] : probe.hits)
    if (Collider* collider = other->ColliderAt(index)) Touch(true, trigger, *own, *other, *collider);
}

ContactEvent* ContactTracker::Touch(bool trigger, const PhysicsBody& a, Collider& first, const PhysicsBody& b,
                                    Collider& second) {
  // Sorting the serials makes the key independent of the order of the pair: 7 and 3, or 3 and 7,
  // both give (3, 7). Two triggers that find each other therefore share one event, whose first
  // collider is the trigger probed earlier.
  const Key key{trigger, std::min(first.serial_, second.serial_), std::max(first.serial_, second.serial_)};
  // Recorded before the checks below, because a continuing pair left out here would look new on
  // the next update.
  current_.insert(key);
  if (previous_.count(key)) return nullptr;
  // The returned pointer is good only until the next new pair, which may reallocate found_.
  if (auto it = fresh_.find(key); it != fresh_.end()) return &found_[it->second];
  fresh_.emplace(key, found_.size());
  ContactEvent& event = found_.emplace_back();
  event.trigger = trigger;
  event.first = Ref<Collider>(&first);
  event.second = Ref<Collider>(&second);
  event.firstVelocity = a.velocityBeforeStep;
  event.secondVelocity = b.velocityBeforeStep;
  return &event;
}

}  // namespace engine
