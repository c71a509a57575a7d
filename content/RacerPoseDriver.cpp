#include "content/RacerPoseDriver.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "src/racers/Controller.h"

void RacerPoseDriver::Awake() {
  animator_ = GetComponent<engine::Animator>();
  if (transform().childCount() > 0) rig_ = transform().GetChild(0);
  if (const engine::Transform* parent = transform().parent())
    controller_ = parent->gameObject().GetComponentInParent<Controller>();
}

void RacerPoseDriver::Face(float dt) {
  const Controller* controller = controller_.Get();
  if (!controller) return;
  const glm::vec3 velocity = controller->GetVelocity();
  const glm::vec3 local =
      transform().parent() ? transform().parent()->InverseTransformDirection(velocity) : velocity;
  if (std::hypot(local.x, local.z) < faceSpeed) return;
  const float target = glm::degrees(std::atan2(local.x, local.z));
  yaw_ += engine::DeltaAngle(yaw_, target) * std::clamp(turnRate * dt, 0.0f, 1.0f);
}

void RacerPoseDriver::LateUpdate() {
  engine::Animator* animator = animator_.Get();
  if (!animator) return;
  // Read in place: a copy of the state's name for each racer every frame adds up in a crowd.
  const std::string_view state = animator->currentStateName();
  const RacerClips::Pose target =
      RacerClips::Sample(state, animator->currentNormalizedTime() * animator->currentStateLength());
  const float dt = static_cast<float>(GetEngine().Time().deltaTime);
  const float blend = std::clamp(blendRate * dt, 0.0f, 1.0f);
  shown_.rigOffset = glm::mix(shown_.rigOffset, target.rigOffset, blend);
  shown_.rigScale = glm::mix(shown_.rigScale, target.rigScale, blend);
  shown_.rigEuler.x += engine::DeltaAngle(shown_.rigEuler.x, target.rigEuler.x) * blend;
  shown_.rigEuler.z += engine::DeltaAngle(shown_.rigEuler.z, target.rigEuler.z) * blend;
  // The dance spins on its own clock; anything else turns with the movement.
  shown_.rigEuler.y = target.rigEuler.y;
  // The model's height is read by the racer's death routine, so it follows its clip exactly.
  shown_.modelHeight = target.modelHeight;
  if (state != "Death" && state != "Dance") Face(dt);

  glm::vec3 position = transform().localPosition();
  position.y = shown_.modelHeight;
  transform().SetLocalPosition(position);
  if (engine::Transform* rig = rig_.Get()) {
    rig->SetLocalPosition(shown_.rigOffset);
    rig->SetLocalRotation(engine::QuatFromEuler({0.0f, yaw_, 0.0f}) * engine::QuatFromEuler(shown_.rigEuler));
    rig->SetLocalScale(shown_.rigScale);
  }
}
