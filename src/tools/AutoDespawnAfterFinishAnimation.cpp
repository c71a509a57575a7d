/*
 * Looks up the animator once in Awake; each PlayAnimation run then plays the state, waits and
 * despawns the object.
 */
#include "src/tools/AutoDespawnAfterFinishAnimation.h"

#include "engine/core/GameObject.h"
#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void AutoDespawnAfterFinishAnimation::Awake() {
  Animator = gameObject().GetComponentInChildren<engine::Animator>();
}

void AutoDespawnAfterFinishAnimation::OnEnable() {
  if (AutoPlay) StartCoroutine(PlayAnimation());
}

engine::Routine AutoDespawnAfterFinishAnimation::PlayAnimation() {
  if (engine::Animator* animator = Animator.Get()) {
    animator->Play(animationName);
    // This overwrites the public field: after a first run of 1.5 seconds delay stays 1.5, even if
    // animationName is changed later.
    if (delay == 0.0f) delay = animator->GetCurrentAnimatorStateInfo(0).length;
  } else {
    // Without an animator the object still goes back, after the delay alone.
    Logger().Warning("AutoDespawnAfterFinishAnimation on '" + gameObject().name() + "': no Animator found");
  }
  co_await engine::WaitSeconds{delay};
  SmartPool::Instance(GetEngine())->Despawn(&gameObject());
}

}  // namespace Oxwelle::Tools
