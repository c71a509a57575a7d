#include "engine/anim/AnimatorGraph.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

void AnimatorGraph::Awake() { animator_ = GetComponent<Animator>(); }

void AnimatorGraph::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  indexedStates_ = -1;
}

void AnimatorGraph::IndexTransitions(const Animator& animator) {
  const int states = animator.stateCount();
  byState_.assign(static_cast<size_t>(states) + 1, {});
  for (int state = 0; state <= states; ++state) {
    const std::string_view current = state < states ? animator.stateName(state) : std::string_view();
    auto& leaving = byState_[static_cast<size_t>(state)];
    for (const auto& t : transitions_)
      if (t.from.empty() && (t.canTransitionToSelf || t.to != current)) leaving.push_back(&t);
    for (const auto& t : transitions_)
      if (!t.from.empty() && t.from == current) leaving.push_back(&t);
  }
  indexedFor_ = &animator;
  indexedStates_ = states;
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
  if (indexedFor_ != animator || indexedStates_ != animator->stateCount()) IndexTransitions(*animator);
  const int current = animator->currentStateIndex();
  const float normalizedTime = animator->currentNormalizedTime();
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition* t : byState_[current < 0 ? byState_.size() - 1 : static_cast<size_t>(current)])
    if (Applies(*t, *animator, normalizedTime)) {
      chosen = t;
      break;
    }
  if (!chosen) return false;
  for (const auto& condition : chosen->conditions)
    if (condition.mode == AnimatorTransition::Condition::Mode::If)
      animator->ResetTrigger(condition.parameter);
  animator->Play(chosen->to);
  return true;
}

}  // namespace engine
