#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Still in a world and on a live, active object: a message to or about it makes sense.
bool Live(const Ref<Collider>& collider) {
  const Collider* c = collider.Get();
  if (!c || !c->isInWorld()) return false;
  const GameObject& object = c->gameObject();
  return object.activeInHierarchy() && !object.destroyPending();
}

// What the receiver (first or second of the pair) is told about the other side.
Collision Describe(const ContactEvent& event, bool toFirst) {
  const Ref<Collider>& self = toFirst ? event.first : event.second;
  const Ref<Collider>& other = toFirst ? event.second : event.first;
  Collision collision;
  collision.collider = other;
  collision.rigidbody = Ref<Rigidbody>(other->attachedRigidbody());
  collision.relativeVelocity =
      toFirst ? event.secondVelocity - event.firstVelocity : event.firstVelocity - event.secondVelocity;
  for (const ContactSample& sample : event.points) {
    ContactPoint point;
    point.point = toFirst ? sample.pointOnSecond : sample.pointOnFirst;
    point.normal = toFirst ? sample.normal : -sample.normal;
    point.separation = sample.separation;
    point.thisCollider = self;
    point.otherCollider = other;
    collision.contacts.push_back(point);
  }
  return collision;
}

// Calls f on every behaviour of the receiver's object, if both sides are live as it begins, and
// while the receiver stays live. The other side stays a valid object until the end of the frame,
// whatever the first behaviours do to it.
template <typename F>
void ForEachBehaviour(Engine& engine, const Ref<Collider>& receiver, const Ref<Collider>& other,
                      const char* what, F&& f) {
  if (!Live(receiver) || !Live(other)) return;
  std::vector<Ref<Behaviour>> targets;
  for (const auto& component : receiver->gameObject().components())
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) targets.emplace_back(behaviour);
  for (const Ref<Behaviour>& target : targets) {
    if (!Live(receiver) || !other) return;
    if (Behaviour* behaviour = target.Get()) engine.Call(*behaviour, what, [&] { f(*behaviour); });
  }
}

}  // namespace

void PhysicsWorld::SendContacts() {
  std::vector<PhysicsBody*> triggers;
  for (auto& record : records_)
    for (auto& body : record->bodies)
      if (body->kind() == PhysicsBody::Kind::Trigger) triggers.push_back(body.get());
  const std::vector<ContactEvent> events = contacts_->Update(*world_, triggers);

  // Messages may deactivate, destroy or create objects; each one checks both sides first.
  for (const ContactEvent& event : events) {
    if (!Live(event.first) || !Live(event.second)) continue;
    if (event.trigger) {
      ForEachBehaviour(engine_, event.first, event.second, "OnTriggerEnter",
                       [&](Behaviour& b) { b.OnTriggerEnter(*event.second); });
      ForEachBehaviour(engine_, event.second, event.first, "OnTriggerEnter",
                       [&](Behaviour& b) { b.OnTriggerEnter(*event.first); });
      continue;
    }
    Collision toFirst = Describe(event, true);
    ForEachBehaviour(engine_, event.first, event.second, "OnCollisionEnter",
                     [&](Behaviour& b) { b.OnCollisionEnter(toFirst); });
    if (!Live(event.first) || !Live(event.second)) continue;
    Collision toSecond = Describe(event, false);
    ForEachBehaviour(engine_, event.second, event.first, "OnCollisionEnter",
                     [&](Behaviour& b) { b.OnCollisionEnter(toSecond); });
  }
}

}  // namespace engine
