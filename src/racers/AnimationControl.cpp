/*
 * Each frame Update splits the controller's velocity into parts along and across the racer's up
 * axis and writes them to the animator. Landings arrive through the controller's events, which are
 * listened to only while this component is enabled, whereas death and dance are called directly by
 * the walker. All triggers pass through SetTrigger, which does nothing without an animator.
 */
#include "src/racers/AnimationControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "src/racers/Controller.h"
#include "src/racers/WalkerMath.h"

void AnimationControl::Awake() {
  controller = GetComponent<Controller>();
  // An animator assigned beforehand is kept; the search through the children is only a fallback.
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
  if (auto* a = animator.Get()) animatorTransform = &a->transform();
  tr = &transform();
}

void AnimationControl::OnEnable() {
  if (auto* c = controller.Get()) {
    // The listeners capture this object, so OnDisable must remove them, and it does so with the
    // same key.
    c->OnLand.AddListener(this, [this](const glm::vec3& v) { OnLand(v); });
    c->OnJump.AddListener(this, [this](const glm::vec3& v) { OnJump(v); });
  }
}

void AnimationControl::OnDisable() {
  if (auto* c = controller.Get()) {
    c->OnLand.RemoveListener(this);
    c->OnJump.RemoveListener(this);
  }
}

void AnimationControl::Update() {
  Controller* c = controller.Get();
  engine::Animator* a = animator.Get();
  if (!c || !a) return;
  const glm::vec3 up = tr->up();
  const glm::vec3 velocity = c->GetVelocity();
  glm::vec3 horizontal = walker_math::RemoveDotVector(velocity, up);
  const glm::vec3 vertical = velocity - horizontal;

  // The clamp keeps a long frame from overshooting. At 60 frames a second the blend is about 0.67,
  // and from 25 ms a frame upwards it is 1, so the shown speed matches the real one at once.
  const float blend = std::clamp(smoothingFactor * static_cast<float>(Time().deltaTime), 0.0f, 1.0f);
  horizontal = glm::mix(oldMovementVelocity, horizontal, blend);
  oldMovementVelocity = horizontal;

  // The dot product gives the length its sign: a fall at 3 m/s is passed on as -3.
  const float verticalSpeed = glm::length(vertical) * glm::dot(walker_math::SafeNormalize(vertical), up);
  const Slots& slots = SlotsOf(*a);
  a->SetFloatAt(slots.verticalSpeed, verticalSpeed);
  a->SetFloatAt(slots.horizontalSpeed, glm::length(horizontal));
  if (useStrafeAnimations) {
    // Turned into the animator's own axes, where z is forward and x is sideways.
    const glm::vec3 local =
        animatorTransform ? animatorTransform->InverseTransformDirection(horizontal) : horizontal;
    a->SetFloatAt(slots.forwardSpeed, local.z);
    a->SetFloatAt(slots.strafeSpeed, local.x);
  }
  a->SetBoolAt(slots.isGrounded, c->IsGrounded());
  a->SetBoolAt(slots.isStrafing, useStrafeAnimations);
}

const AnimationControl::Slots& AnimationControl::SlotsOf(engine::Animator& a) {
  // Slots are looked up by name only when the animator differs from the one they were found in, so
  // replacing the animator refreshes them.
  if (slots_.animator == &a) return slots_;
  slots_.animator = &a;
  slots_.verticalSpeed = a.FloatSlot("VerticalSpeed");
  slots_.horizontalSpeed = a.FloatSlot("HorizontalSpeed");
  slots_.forwardSpeed = a.FloatSlot("ForwardSpeed");
  slots_.strafeSpeed = a.FloatSlot("StrafeSpeed");
  slots_.isGrounded = a.BoolSlot("IsGrounded");
  slots_.isStrafing = a.BoolSlot("IsStrafing");
  return slots_;
}

void AnimationControl::OnLand(const glm::vec3& v) {
  // A fall gives a negative value, so at the default threshold -6 plays the landing and -4 does
  // not.
  if (glm::dot(v, tr->up()) <= -landVelocityThreshold) SetTrigger("OnLand");
}

void AnimationControl::OnJump(const glm::vec3&) {}

void AnimationControl::OnDeath() { SetTrigger("OnDeath"); }

void AnimationControl::OnReBorn() { SetTrigger("OnReBorn"); }

void AnimationControl::OnDance() { SetTrigger("Dancing2"); }

void AnimationControl::SetTrigger(const char* name) {
  if (auto* a = animator.Get()) a->SetTrigger(name);
}
