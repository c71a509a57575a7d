/*
 * Moves a camera pivot after its target and turns it by the player's input. Start takes the angles
 * from the transform; from then on pitch and yaw are the source and the rotation is rebuilt from
 * them, so a rotation set elsewhere is overwritten at the next turn.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TimeState.h"
#include "engine/math/MathUtil.h"

namespace engine {

void CameraRig::Start() {
  const glm::vec3 angles = transform().eulerAngles();
  pitch = std::clamp(DeltaAngle(0.0f, angles.x), minPitch, maxPitch);
  yaw = DeltaAngle(0.0f, angles.y);
  startYaw = yaw;
  SnapToTarget();
}

void CameraRig::LateUpdate() {
  const auto deltaTime = static_cast<float>(Time().deltaTime);
  if (deltaTime <= 0.0f) return;
  Follow(deltaTime);
  Turn(deltaTime);
}

void CameraRig::SnapToTarget() {
  if (const Transform* followed = target.Get()) transform().SetPosition(followed->position() + offset);
}

void CameraRig::Follow(float deltaTime) {
  const Transform* followed = target.Get();
  if (!followed) return;
  // Zero sharpness would close none of the gap and a negative one would widen it, hence the snap.
  if (followSharpness <= 0.0f) {
    SnapToTarget();
    return;
  }
  const glm::vec3 goal = followed->position() + offset;
  // At sharpness 8 a frame of 1/60 s closes about 12.5% of the gap; two such frames close about
  // 23.4%, the same as one of 1/30 s.
  const float closed = 1.0f - std::exp(-followSharpness * deltaTime);
  const glm::vec3 here = transform().position();
  transform().SetPosition(here + (goal - here) * closed);
}

void CameraRig::Turn(float deltaTime) {
  CameraInput* source = input.Get();
  if (!source) return;
  const float horizontal = source->GetHorizontalCameraInput();
  const float vertical = source->GetVerticalCameraInput();
  if (horizontal == 0.0f && vertical == 0.0f) return;
  yaw += horizontal * cameraSpeed * deltaTime;
  // With a start of 90 and a limit of 45, a yaw of 140 is held at 135.
  if (yawLimit > 0.0f) yaw = startYaw + std::clamp(yaw - startYaw, -yawLimit, yawLimit);
  pitch = std::clamp(pitch + vertical * cameraSpeed * deltaTime, minPitch, maxPitch);
  transform().SetRotation(QuatFromEuler({pitch, yaw, 0.0f}));
}

}  // namespace engine
