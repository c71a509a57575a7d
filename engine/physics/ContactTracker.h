#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace engine {

class Collider;
class PhysicsBody;

/// One point of a new contact, as seen from the first collider of the pair.
struct ContactSample {
  glm::vec3 pointOnFirst{0.0f};   ///< world point on the first collider's surface, metres
  glm::vec3 pointOnSecond{0.0f};  ///< world point on the second collider's surface, metres
  glm::vec3 normal{0.0f};         ///< unit normal from the second collider towards the first
  float separation = 0.0f;        ///< gap between the surfaces, negative while overlapping, metres
};

/// A pair of colliders that started touching (or overlapping, for a trigger) in the last step.
struct ContactEvent {
  bool trigger = false;  ///< a trigger overlap rather than a contact of two solid colliders
  Ref<Collider> first;   ///< for a trigger overlap, the trigger
  Ref<Collider> second;
  std::vector<ContactSample> points;  ///< solid contacts only
  glm::vec3 firstVelocity{0.0f};      ///< first body's velocity as the step began, m/s
  glm::vec3 secondVelocity{0.0f};     ///< second body's velocity as the step began, m/s
};

/// Finds which pairs of colliders touch after a step and reports the ones that did not touch
/// after the step before. Solid contacts come from Bullet's contact manifolds; trigger overlaps
/// from a contact test of each trigger against the world. Pairs are known by the colliders'
/// registration serials, so a collider that left the world and came back starts new pairs.
class ContactTracker {
public:
  /// The pairs that are new since the last call, in the order they were found.
  std::vector<ContactEvent> Update(btDiscreteDynamicsWorld& world, const std::vector<PhysicsBody*>& triggers);

private:
  using Key = std::tuple<bool, uint64_t, uint64_t>;

  void ReadManifold(const btPersistentManifold& manifold);
  void ReadTrigger(btDiscreteDynamicsWorld& world, PhysicsBody& trigger);
  ContactEvent* Touch(bool trigger, const PhysicsBody& a, Collider& first, const PhysicsBody& b,
                      Collider& second);

  std::set<Key> previous_;
  std::set<Key> current_;
  std::map<Key, size_t> fresh_;  // new pairs of this update -> index in found_
  std::vector<ContactEvent> found_;
};

}  // namespace engine
