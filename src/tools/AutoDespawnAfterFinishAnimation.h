#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"

namespace Oxwelle::Tools {

/// Plays an animation each time its object is activated and gives the object back to the pool
/// when the animation is over. With `delay` 0 the length of the animation is read the first time
/// it plays and kept for later runs.
class AutoDespawnAfterFinishAnimation : public engine::MonoBehaviour {
public:
  float delay = 0.0f;         ///< seconds of game time before giving back; 0: the animation's length
  std::string animationName;  ///< the animation state to play
  bool AutoPlay = true;       ///< play on each activation; otherwise other code starts PlayAnimation
  engine::Ref<engine::Animator> Animator;  ///< the first animator on the object or below it

  void Awake() override;
  void OnEnable() override;

  /// Plays the animation, waits for its end and gives the object back; start it with
  /// StartCoroutine(PlayAnimation()).
  engine::Routine PlayAnimation();
};

}  // namespace Oxwelle::Tools
