#include "engine/anim/AnimatorGraph.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

void AnimatorGraph::Awake() { animator_ = GetComponent<Animator>(); }

void AnimatorGraph::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
}

bool AnimatorGraph::Holds(const AnimatorTransition::Condition& condition, const Animator& animator) {
  using Mode = AnimatorTransition::Condition::Mode;
  switch (condition.mode) {
    case Mode::If:
      return animator.GetBool(condition.parameter) || animator.IsTriggerSet(condition.parameter);
    case Mode::IfNot:
      return !animator.GetBool(condition.parameter);
    case Mode::Greater:
      return animator.GetFloat(condition.parameter) > condition.threshold;
    case Mode::Less:
      return animator.GetFloat(condition.parameter) < condition.threshold;
  }
  return false;
}

bool AnimatorGraph::Applies(const AnimatorTransition& transition, const Animator& animator,
                            float normalizedTime) {
  if (transition.exitTime >= 0.0f && normalizedTime < transition.exitTime) return false;
  for (const auto& condition : transition.conditions)
    if (!Holds(condition, animator)) return false;
  return true;
}

bool AnimatorGraph::Evaluate() {
  Animator* animator = animator_.Get();
  if (!animator) return false;
  const std::string_view current = animator->currentStateName();
  const float normalizedTime = animator->currentNormalizedTime();
  const AnimatorTransition* chosen = nullptr;
  for (int pass = 0; pass < 2 && !chosen; ++pass) {
    for (const auto& t : transitions_) {
      const bool anyState = t.from.empty();
      if (pass == 0 ? !anyState : (anyState || t.from != current)) continue;
      if (anyState && !t.canTransitionToSelf && t.to == current) continue;
      if (Applies(t, *animator, normalizedTime)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  for (const auto& condition : chosen->conditions)
    if (condition.mode == AnimatorTransition::Condition::Mode::If)
      animator->ResetTrigger(condition.parameter);
  animator->Play(chosen->to);
  return true;
}

}  // namespace engine
