/*
 * HandleMomentum splits the momentum into parts along and across the up axis, applies gravity,
 * steering and friction to them, then joins them and applies the slide or jump rule. It runs after
 * the state is chosen and before HandleJumping. SteerInAir and SlideAlongSlope only return a
 * changed vector; the field is written once, at the end.
 */
#include "engine/core/TimeState.h"
#include "engine/math/MathUtil.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/Mover.h"
#include "src/racers/WalkerMath.h"

namespace {
// Above full speed the input may only turn the momentum, at a quarter of the usual rate.
constexpr float kOverSpeedAirControl = 0.25f;
}  // namespace

void AdvancedWalkerController::HandleMomentum() {
  using S = ControllerState;
  const float dt = static_cast<float>(Time().deltaTime);
  const glm::vec3 up = Up();
  glm::vec3 world = GetMomentum();
  glm::vec3 vertical(0.0f);
  glm::vec3 horizontal(0.0f);
  if (world != glm::vec3(0.0f)) {
    vertical = walker_math::Project(world, up);
    horizontal = world - vertical;
  }

  vertical -= up * gravity * dt;
  // Without this, gravity would pile up while standing and the racer would drop off a ledge at
  // high speed.
  if (currentControllerState == S::Grounded && glm::dot(vertical, up) < 0.0f) vertical = glm::vec3(0.0f);
  if (!IsGrounded()) horizontal = SteerInAir(horizontal, dt);
  if (currentControllerState == S::Sliding) {
    const glm::vec3 downhill =
        walker_math::SafeNormalize(walker_math::ProjectOnPlane(mover->GetGroundNormal(), up));
    // The part of the input along the slope's fall line is dropped, so input moves a sliding racer
    // sideways but neither up nor down the slope.
    const glm::vec3 across = walker_math::RemoveDotVector(CalculateMovementVelocity(), downhill);
    horizontal += across * static_cast<float>(Time().fixedDeltaTime);
  }
  const bool hardFriction = currentControllerState == S::Grounded || currentControllerState == S::Death;
  // MoveTowards stops at zero, so friction never reverses the motion. In a 0.02 s step the
  // defaults take off 2 m/s on the ground and 0.01 m/s in the air.
  horizontal =
      engine::MoveTowards(horizontal, glm::vec3(0.0f), (hardFriction ? groundFriction : airFriction) * dt);

  world = horizontal + vertical;
  if (currentControllerState == S::Sliding) world = SlideAlongSlope(world, dt);
  // The upward speed is set afresh each step, so gravity has no effect during the push; at the
  // defaults that lifts the racer about 2 m.
  if (currentControllerState == S::Jumping) world = walker_math::RemoveDotVector(world, up) + up * jumpSpeed;
  momentum = useLocalMomentum ? ToLocal(world) : world;
}

glm::vec3 AdvancedWalkerController::SteerInAir(glm::vec3 horizontal, float dt) const {
  glm::vec3 steer = CalculateMovementVelocity();
  if (glm::length(horizontal) > movementSpeed) {
    const glm::vec3 along = walker_math::SafeNormalize(horizontal);
    // Forward input is removed here so it cannot add to the excess speed, while backward input
    // stays and can brake.
    if (glm::dot(steer, along) > 0.0f) steer = walker_math::RemoveDotVector(steer, along);
    return horizontal + steer * dt * airControlRate * kOverSpeedAirControl;
  }
  horizontal += steer * dt * airControlRate;
  const float length = glm::length(horizontal);
  return length > movementSpeed ? horizontal * (movementSpeed / length) : horizontal;
}

glm::vec3 AdvancedWalkerController::SlideAlongSlope(glm::vec3 world, float dt) const {
  const glm::vec3 up = Up();
  const glm::vec3 normal = mover->GetGroundNormal();
  world = walker_math::ProjectOnPlane(world, normal);
  // A slide must not carry the racer uphill, so any upward part left after the projection is
  // removed.
  if (glm::dot(world, up) > 0.0f) world = walker_math::RemoveDotVector(world, up);
  const glm::vec3 slideDirection = walker_math::SafeNormalize(walker_math::ProjectOnPlane(-up, normal));
  return world + slideDirection * slideGravity * dt;
}
