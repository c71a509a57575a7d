#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ContactTracker;
class GameObject;
class MovedTransforms;
class PairFilter;
class Rigidbody;
class Transform;
struct PhysicsObject;

/// The physics world, a thin layer over a Bullet dynamics world. Add it to the engine before the
/// scenes are built (`engine.AddSystem<PhysicsWorld>(engine)`); colliders and rigid bodies find it
/// when they are enabled.
///
/// How a step goes (once per fixed step, after every FixedUpdate):
///  1. Sync: objects whose components or settings changed get new Bullet bodies; static and
///     kinematic colliders and triggers are moved to where their transforms now stand; a dynamic
///     body whose transform the game moved is placed there (its velocity kept). Objects that are
///     being destroyed leave the simulation at once.
///  2. Bullet steps once by the fixed step.
///  3. Dynamic bodies write their placement back to their transforms.
///  4. Contacts are read: touching pairs of solid colliders (at least one on a dynamic body, within
///     kContactOffset) and triggers overlapping any other collider, static ones included, so a
///     trigger moved by its transform alone still reports. A pair that was not there after the
///     previous step sends OnCollisionEnter or OnTriggerEnter to every behaviour of both objects,
///     switched off ones included, in the order Bullet found the pairs (for a trigger, the trigger's
///     object hears first). A pair is new again once it has been apart for a step, or once one of
///     its colliders has left the world and come back. Colliders of one object, or of one Rigidbody
///     and the objects below it, never touch each other.
///
/// Queries (ray and sphere casts) first sync the objects on the layers they look at, so an object
/// moved, created or deactivated since the last step is seen where it now is. A query only visits
/// the objects that changed since they were last synced: the world hears of every move of a
/// transform on the way from one of its objects to the root (MovedTransforms) and of every change
/// to the components. Two changes it does not hear of are still honoured by every query, whose
/// filter reads them as they are now: an object given another layer is found on its new layer at
/// once (its body is rebuilt on that layer at the next step or when it moves), and an object being
/// destroyed is never found. The same inputs always give the same results.
class PhysicsWorld final : public EngineSystem {
public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Steps the world at each fixed step.
  void Run(FramePhase phase, Engine& engine) override;

  /// Gravity, metres per second per second; (0, -9.81, 0) at first.
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);

  /// Makes two layers pass through each other (or collide again): no contacts, no trigger messages.
  /// Queries are not affected. A layer outside 0..31 is refused with a warning.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  /// Whether two layers pass through each other.
  bool GetIgnoreLayerCollision(int layer1, int layer2) const { return layers_.Ignored(layer1, layer2); }

  /// Whether queries sync the objects they look at first (true at first). When false, queries see
  /// the world as of the last step or SyncTransforms call.
  bool autoSyncTransforms() const { return autoSync_; }
  void SetAutoSyncTransforms(bool value) { autoSync_ = value; }
  /// Brings every body up to date with its components and transform now.
  void SyncTransforms();

  /// The nearest collider on a layer of the mask that a ray meets within maxDistance metres.
  /// Colliders the ray starts inside are not reported; nor are triggers unless asked for. A zero
  /// direction, a negative distance or a non-finite value finds nothing. Distances are capped at
  /// kMaxQueryDistance.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
               RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  /// Every collider the ray meets (as Raycast), nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     LayerMask layerMask,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  /// The nearest collider that a sphere of the given radius meets when swept along a ray; hit.distance
  /// is how far the sphere's centre travelled. Colliders the sphere already overlaps at the origin
  /// are not reported.
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                  LayerMask layerMask, RaycastHit& hit,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  /// Number of Bullet bodies in the simulation now (solid bodies and triggers).
  int BodyCount() const;
  /// The Bullet world underneath, read-only: for tools that measure this layer against it.
  const btDiscreteDynamicsWorld& BulletWorld() const { return *world_; }

  /// Longest distance a query looks, metres.
  static constexpr float kMaxQueryDistance = 10000.0f;
  /// Gap below which two solid colliders count as touching, metres.
  static constexpr float kContactOffset = 0.01f;

private:
  friend class Collider;
  friend class Rigidbody;

  // Registration (PhysicsWorld.cpp).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddRigidbody(Rigidbody& rigidbody);
  void RemoveRigidbody(Rigidbody& rigidbody, bool hierarchyAlive = true);
  void MarkChanged(GameObject& object);
  void MarkBelowChanged(Transform& root);
  PhysicsObject& Record(GameObject& object);
  void Forget(PhysicsObject& record);
  void Step(float step);

  // Keeping Bullet in line with the scene (PhysicsWorld_Sync.cpp).
  void SyncQueried(LayerMask layers);
  void TakeMoved(bool enqueue);
  void EnqueueBelow(Transform& transform);
  void Enqueue(PhysicsObject& record);
  void Touch(PhysicsObject& record);
  void SyncObject(PhysicsObject& record);
  void Rebuild(PhysicsObject& record);
  void WriteBack();
  void SyncTriggers();

  // Contacts (PhysicsWorld_Contacts.cpp).
  void SendContacts();

  // Queries (PhysicsWorld_Queries.cpp).
  bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance, LayerMask layers,
                  glm::vec3& unit);
  std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& unit, float maxDistance,
                                  LayerMask layerMask, QueryTriggerInteraction triggers, bool nearestOnly);

  Engine& engine_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  LayerCollisionMatrix layers_;
  bool autoSync_ = true;
  bool layersChanged_ = false;
  uint64_t nextSerial_ = 1;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<PairFilter> pairFilter_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<std::unique_ptr<PhysicsObject>> records_;  // registration order
  std::unordered_map<const GameObject*, PhysicsObject*> byObject_;
  std::unique_ptr<MovedTransforms> moved_;
  std::vector<PhysicsObject*> pending_;  // records that may be out of date, each once
  std::vector<PhysicsObject*> due_;      // scratch: the pending records a query syncs
  std::vector<Transform*> movedNow_;     // scratch: the moved transforms being taken
};

}  // namespace engine
