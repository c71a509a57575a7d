#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Controller;

/// Feeds a racer's animator from its walker every frame: the vertical and (smoothed) horizontal
/// speed, whether it is on the ground, and the triggers of its landings, death, rebirth and dance.
class AnimationControl : public engine::MonoBehaviour {
public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// A landing: sets "OnLand" when the racer came down at landVelocityThreshold or faster.
  void OnLand(const glm::vec3& v);
  /// A jump start: nothing to show beyond the speeds.
  void OnJump(const glm::vec3& v);
  /// Sets "OnDeath".
  void OnDeath();
  /// Sets "OnReBorn".
  void OnReBorn();
  /// Sets "Dancing2".
  void OnDance();

  engine::Ref<Controller> controller;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> animatorTransform;
  engine::Ref<engine::Transform> tr;
  bool useStrafeAnimations = false;
  float landVelocityThreshold = 5.0f;  ///< downward landing speed that plays the landing, metres per second
  float smoothingFactor = 40.0f;  ///< how fast the shown horizontal speed follows the real one, per second
  glm::vec3 oldMovementVelocity{0.0f};  ///< the smoothed horizontal velocity, metres per second

private:
  void SetTrigger(const char* name);
  // The parameters set every frame, by their place in the animator: a crowd's racers each set six
  // a frame.
  struct Slots {
    const engine::Animator* animator = nullptr;  // the animator they were found in
    int verticalSpeed = 0, horizontalSpeed = 0, forwardSpeed = 0, strafeSpeed = 0;
    int isGrounded = 0, isStrafing = 0;
  };
  const Slots& SlotsOf(engine::Animator& a);
  Slots slots_;
};
