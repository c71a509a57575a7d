/*
 * DetermineControllerState picks the state for each physics step from the fresh ground probe and
 * the momentum left by the step before. On some changes it first calls a contact handler, which
 * adjusts the momentum or tells the listeners, and HandleMomentum then works on the result. The
 * probe is used without a null check, so these methods rely on ControllerUpdate returning early
 * when there is no mover.
 */
#include "engine/math/MathUtil.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CeilingDetector.h"
#include "src/racers/Mover.h"
#include "src/racers/WalkerMath.h"

namespace {
// Vertical momentum shorter than this counts as none.
constexpr float kVerticalMomentumEpsilon = 0.001f;
}  // namespace

ControllerState AdvancedWalkerController::DetermineControllerState() {
  using S = ControllerState;
  // Worked out once, before a handler can change the momentum it is based on.
  const bool rising = IsRisingOrFalling() && IsRising();
  const bool grounded = mover->IsGrounded();
  const bool sliding = IsSlidingGround();
  switch (currentControllerState) {
    case S::Death:
      return S::Death;
    case S::Grounded:
      if (rising || !grounded || sliding) {
        // The handlers run before the new state is stored, so a listener that asks IsGrounded
        // still gets the old answer.
        OnGroundContactLost();
        // Rising comes first, then falling, and sliding only when the racer still has ground and
        // no upward momentum.
        return rising ? S::Rising : !grounded ? S::Falling : S::Sliding;
      }
      return S::Grounded;
    case S::Sliding:
      if (rising || !grounded) {
        OnGroundContactLost();
        return rising ? S::Rising : S::Falling;
      }
      if (!sliding) {
        OnGroundContactRegained();
        return S::Grounded;
      }
      return S::Sliding;
    case S::Falling:
      if (rising) return S::Rising;
      if (sliding) return S::Sliding;
      if (grounded) {
        OnGroundContactRegained();
        return S::Grounded;
      }
      return S::Falling;
    case S::Rising:
      if (!rising) {
        if (sliding) return S::Sliding;
        if (grounded) {
          OnGroundContactRegained();
          return S::Grounded;
        }
        return S::Falling;
      }
      if (CeilingHit()) {
        OnCeilingContact();
        return S::Falling;
      }
      return S::Rising;
    case S::Jumping:
      // Ground is ignored during the push, since the probe may still meet it just after take-off.
      // Letting go early ends the push and so gives a lower jump.
      if (GameTime() - currentJumpStartTime > jumpDuration || jumpKeyWasLetGo) return S::Rising;
      if (CeilingHit()) {
        OnCeilingContact();
        return S::Falling;
      }
      return S::Jumping;
  }
  return S::Falling;
}

bool AdvancedWalkerController::IsRisingOrFalling() const {
  const glm::vec3 vertical = walker_math::Project(GetMomentum(), Up());
  return glm::length(vertical) > kVerticalMomentumEpsilon;
}

bool AdvancedWalkerController::IsRising() const { return glm::dot(GetMomentum(), Up()) > 0.0f; }

bool AdvancedWalkerController::IsGroundTooSteep() const {
  // No ground counts as too steep here, which is why IsSlidingGround checks for ground first.
  if (!mover->IsGrounded()) return true;
  return engine::Angle(mover->GetGroundNormal(), Up()) > slopeLimit;
}

bool AdvancedWalkerController::IsSlidingGround() const { return mover->IsGrounded() && IsGroundTooSteep(); }

bool AdvancedWalkerController::CeilingHit() const {
  const CeilingDetector* ceiling = ceilingDetector.Get();
  return ceiling && ceiling->HitCeiling();
}

void AdvancedWalkerController::OnGroundContactLost() {
  glm::vec3 velocity =
      currentControllerState == ControllerState::Death ? glm::vec3(0.0f) : GetMovementVelocity();
  glm::vec3 world = GetMomentum();
  if (glm::dot(world, world) > 0.0f) {
    const glm::vec3 direction = walker_math::SafeNormalize(velocity);
    const glm::vec3 projected = walker_math::Project(world, direction);
    const float dot = glm::dot(walker_math::SafeNormalize(projected), direction);
    // Only the speed the momentum lacks is added. With an input of 7 m/s, a momentum of 3 the same
    // way gains 4 and ends at 7, and one of 9 gains nothing. A momentum of 2 against the input
    // gets the full 7 and ends at 5.
    if (glm::dot(projected, projected) >= glm::dot(velocity, velocity) && dot > 0.0f)
      velocity = glm::vec3(0.0f);
    else if (dot > 0.0f)
      velocity -= projected;
  }
  world += velocity;
  momentum = useLocalMomentum ? ToLocal(world) : world;
}

// Called before HandleMomentum cancels the fall, so listeners receive the speed of the impact.
void AdvancedWalkerController::OnGroundContactRegained() { OnLand.Invoke(GetMomentum()); }

void AdvancedWalkerController::OnJumpStart() {
  const glm::vec3 world = GetMomentum() + Up() * jumpSpeed;
  momentum = useLocalMomentum ? ToLocal(world) : world;
  currentJumpStartTime = GameTime();
  jumpInputIsLocked = true;
  OnJump.Invoke(world);
}

void AdvancedWalkerController::OnCeilingContact() {
  // Without this the racer would press against the ceiling until gravity had used up its upward
  // speed.
  const glm::vec3 world = walker_math::RemoveDotVector(GetMomentum(), Up());
  momentum = useLocalMomentum ? ToLocal(world) : world;
}
