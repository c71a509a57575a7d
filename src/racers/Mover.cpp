#include "src/racers/Mover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace {
// The ray reaches this share beyond the feet, so float rounding never loses the ground.
constexpr float kSafetyDistanceFactor = 0.001f;
}  // namespace

void Mover::Awake() {
  rig_ = GetComponent<engine::Rigidbody>();
  col_ = GetComponent<engine::CapsuleCollider>();
  if (auto* rig = rig_.Get()) {
    // The walker moves the body by its velocity alone and carries its own gravity.
    rig->SetFreezeRotation(true);
    rig->SetUseGravity(false);
  }
  RecalculateColliderDimensions();
}

float Mover::Scale() const { return transform().lossyScale().y; }

float Mover::CenterHeight() const {
  // The capsule covers the collider height above the step: its centre is half of that above it.
  const float capsule = colliderHeight * (1.0f - stepHeightRatio);
  return colliderHeight * stepHeightRatio + capsule * 0.5f;
}

void Mover::RecalculateColliderDimensions() {
  auto* col = col_.Get();
  if (!col) return;
  col->SetHeight(colliderHeight * (1.0f - stepHeightRatio));
  col->SetRadius(colliderThickness * 0.5f);
  col->SetCenter({0.0f, CenterHeight(), 0.0f});
}

void Mover::CheckForGround() {
  isGrounded_ = false;
  groundNormal_ = transform().up();
  groundPoint_ = glm::vec3(0.0f);
  currentGroundAdjustmentVelocity_ = glm::vec3(0.0f);
  auto* world = GetEngine().GetSystem<engine::PhysicsWorld>();
  if (!world) return;

  const glm::vec3 up = transform().up();
  const float scale = Scale();
  const float middle = CenterHeight() * scale;
  float range = middle * (1.0f + kSafetyDistanceFactor);
  if (isUsingExtendedSensorRange_) range += colliderHeight * stepHeightRatio * scale;

  const glm::vec3 origin = transform().position() + up * middle;
  engine::RaycastHit hit;
  if (!world->Raycast(origin, -up, range, sensorLayermask, hit)) return;
  isGrounded_ = true;
  groundNormal_ = hit.normal;
  groundPoint_ = hit.point;
  const float step = static_cast<float>(Time().fixedDeltaTime);
  // Bring the feet onto the hit point within one step.
  const float distanceToGo = middle - hit.distance;
  currentGroundAdjustmentVelocity_ = up * (distanceToGo / std::max(step, 1e-4f));
}

void Mover::SetVelocity(const glm::vec3& velocity) {
  if (auto* rig = rig_.Get()) rig->SetVelocity(velocity + currentGroundAdjustmentVelocity_);
}

glm::vec3 Mover::GetVelocity() const {
  auto* rig = rig_.Get();
  return rig ? rig->velocity() : glm::vec3(0.0f);
}
