#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsObject;

/// Placement of a scene object as the physics world last saw it.
struct BodyPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

/// One Bullet collision object standing for one or more colliders of a scene object, inside the
/// Bullet world from construction to destruction. A body of one collider holds that collider's
/// shape and stands at the collider's scaled centre, as hand-written Bullet code would hold it:
/// contacts between plain shapes are far cheaper than between compounds. A body of several (or
/// none) holds a compound standing at the object's origin: child i is the shape of colliders()[i],
/// placed at that collider's scaled centre, which is how contacts and ray hits are traced back to
/// the collider.
class PhysicsBody {
public:
  enum class Kind {
    Static,     ///< solid colliders without a Rigidbody: follow their transform
    Kinematic,  ///< a kinematic Rigidbody: follows its transform, pushes dynamic bodies
    Dynamic,    ///< a dynamic Rigidbody: moved by the simulation, written back to its transform
    Trigger,    ///< one trigger collider: follows its transform, only reports overlaps
  };

  /// Builds the body and adds it to the world with its layer's filter bits.
  PhysicsBody(btDiscreteDynamicsWorld& world, PhysicsObject& owner, Kind kind,
              std::vector<Collider*> colliders, const BodyPose& pose, LayerMask collidesWith,
              float fixedStep);
  /// Takes the body out of the world (a Rigidbody keeps its velocity for a later body).
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  Kind kind() const { return kind_; }
  PhysicsObject& owner() const { return owner_; }
  btCollisionObject& object() const { return *object_; }
  /// The Bullet rigid body of a kinematic or dynamic body, else nullptr.
  btRigidBody* rigid() const { return rigid_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// The collider of a child shape; the first one for an index Bullet left unset.
  Collider* ColliderAt(int childIndex) const;
  /// The placement last pushed into Bullet or written back to the transform.
  const BodyPose& pose() const { return pose_; }

  /// Moves the body to a new position and rotation (the scale is fixed at construction).
  void Place(const BodyPose& pose);
  /// Where the object's origin stands by the body's placement now, world space.
  glm::vec3 ObjectPosition() const;
  /// ObjectPosition for a body whose object keeps the given rotation (one that does not turn).
  glm::vec3 ObjectPosition(const glm::quat& rotation) const;
  /// Records where the transform now stands after the body's placement was written to it.
  void SetPose(const BodyPose& pose) { pose_ = pose; }
  /// Distance from a world point to a child's surface at the body's current placement, negative inside.
  float SurfaceDistance(int childIndex, const glm::vec3& worldPoint) const;

  /// The body behind a Bullet collision object of this world (nullptr for any other object).
  static PhysicsBody* Of(const btCollisionObject* object);
  /// Whether two bodies are parts of one thing (one object, or one Rigidbody and the colliders
  /// below it) and so never touch.
  static bool SameThing(const PhysicsBody& a, const PhysicsBody& b);

  glm::vec3 velocityBeforeStep{0.0f};  ///< linear velocity when the last step began, m/s

private:
  void BuildShape(const BodyPose& pose);
  void BuildRigid(const BodyPose& pose, float fixedStep);
  void BuildFixed(const BodyPose& pose);
  /// The compound, or the one collider's shape.
  btCollisionShape& Shape() const;
  /// Bullet's placement of the body for a placement of the object.
  btTransform Placement(const BodyPose& pose) const;

  btDiscreteDynamicsWorld& world_;
  PhysicsObject& owner_;
  Kind kind_;
  std::vector<Collider*> colliders_;
  std::vector<glm::vec3> offsets_;  // child centres in the object's rotated frame, metres
  // How far the body stands from the object's origin, in the object's rotated frame: the one
  // collider's centre for a single shape, zero for a compound.
  glm::vec3 shift_{0.0f};
  BodyPose pose_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::unique_ptr<btCompoundShape> compound_;  // only for a body of several colliders or none
  std::unique_ptr<btCollisionObject> object_;
  btRigidBody* rigid_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
};

}  // namespace engine
