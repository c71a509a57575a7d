#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

/// The ground probe of a racer. It shapes the racer's capsule so that its bottom floats one step
/// height above the object's origin (the racer's feet), casts a ray from the capsule's centre
/// straight down, and when the ray meets ground it works out the vertical speed that brings the
/// feet back onto that ground within one physics step. The walker adds that speed to whatever it
/// hands to the body, so the racer glides over bumps and steps lower than the step height and
/// never rubs the floor.
///
/// The ray reaches from the capsule's centre to the feet (plus a hair); with the extended range it
/// reaches one step height further, so a racer walking down a step or a slope keeps its ground.
class Mover : public engine::MonoBehaviour {
public:
  /// Takes the body and the capsule of the same object and sets them up.
  void Awake() override;

  /// Probes the ground below the capsule now.
  void CheckForGround();
  /// Whether the last probe met ground.
  bool IsGrounded() const { return isGrounded_; }
  /// Unit normal of the ground the last probe met (up when it met none).
  glm::vec3 GetGroundNormal() const { return groundNormal_; }
  /// The point the last probe met, world space (zero when it met none).
  glm::vec3 GetGroundPoint() const { return groundPoint_; }
  /// Lets the next probes reach one step height further down.
  void SetExtendSensorRange(bool isExtended) { isUsingExtendedSensorRange_ = isExtended; }
  /// Gives the body this velocity plus the speed that keeps the feet on the ground, metres per second.
  void SetVelocity(const glm::vec3& velocity);
  /// The body's velocity now, metres per second.
  glm::vec3 GetVelocity() const;
  /// Sizes the capsule from the fields below.
  void RecalculateColliderDimensions();

  float stepHeightRatio = 0.25f;   ///< share of the collider height that is the step height
  float colliderHeight = 2.0f;     ///< racer height in metres before the object's scale
  float colliderThickness = 1.0f;  ///< racer width in metres before the object's scale
  engine::LayerMask sensorLayermask = engine::kDefaultRaycastLayers;  ///< what counts as ground

private:
  float Scale() const;
  float CenterHeight() const;

  engine::Ref<engine::Rigidbody> rig_;
  engine::Ref<engine::CapsuleCollider> col_;
  bool isGrounded_ = false;
  bool isUsingExtendedSensorRange_ = true;
  glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
  glm::vec3 groundPoint_{0.0f};
  glm::vec3 currentGroundAdjustmentVelocity_{0.0f};  // metres per second
};
