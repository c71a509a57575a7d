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

void AnimatorGraph::IndexTransitions(Animator& animator) {
  using Mode = AnimatorTransition::Condition::Mode;
  const int states = animator.stateCount();
  steps_.clear();
  tests_.clear();
  firstStep_.clear();
  const auto add = [&](const AnimatorTransition& t) {
    int to = -1;
    for (int state = 0; state < states; ++state)
      if (animator.stateName(state) == t.to) to = state;
    steps_.push_back(Step{&t, to, t.exitTime, static_cast<int>(tests_.size()), static_cast<int>(t.conditions.size())});
    for (const auto& c : t.conditions) {
      const bool isFloat = c.mode == Mode::Greater || c.mode == Mode::Less;
      tests_.push_back(Test{c.mode, isFloat ? animator.FloatSlot(c.parameter) : animator.BoolSlot(c.parameter),
                            c.mode == Mode::If ? animator.TriggerSlot(c.parameter) : -1, c.threshold});
    }
  };
  for (int state = 0; state <= states; ++state) {
    const std::string_view current = state < states ? animator.stateName(state) : std::string_view();
    firstStep_.push_back(static_cast<int>(steps_.size()));
    for (const auto& t : transitions_)
      if (t.from.empty() && (t.canTransitionToSelf || t.to != current)) add(t);
    for (const auto& t : transitions_)
      if (!t.from.empty() && t.from == current) add(t);
  }
  firstStep_.push_back(static_cast<int>(steps_.size()));
  indexedFor_ = &animator;
  indexedStates_ = states;
}

bool AnimatorGraph::Passes(const Test& test, const Animator& animator) {
  using Mode = AnimatorTransition::Condition::Mode;
  switch (test.mode) {
    case Mode::If:
      return animator.BoolAt(test.slot) || animator.TriggerAt(test.triggerSlot);
    case Mode::IfNot:
      return !animator.BoolAt(test.slot);
    case Mode::Greater:
      return animator.FloatAt(test.slot) > test.threshold;
    case Mode::Less:
      return animator.FloatAt(test.slot) < test.threshold;
  }
  return false;
}

bool AnimatorGraph::Evaluate() {
  Animator* animator = animator_.Get();
  if (!animator) return false;
  if (indexedFor_ != animator || indexedStates_ != animator->stateCount()) IndexTransitions(*animator);
  const int current = animator->currentStateIndex();
  const float normalizedTime = animator->currentNormalizedTime();
  const size_t range = current < 0 ? firstStep_.size() - 2 : static_cast<size_t>(current);
  const Step* chosen = nullptr;
  for (int i = firstStep_[range]; i < firstStep_[range + 1] && !chosen; ++i) {
    const Step& step = steps_[static_cast<size_t>(i)];
    if (step.exitTime >= 0.0f && normalizedTime < step.exitTime) continue;
    bool holds = true;
    for (int k = step.firstTest; k < step.firstTest + step.tests && holds; ++k)
      holds = Passes(tests_[static_cast<size_t>(k)], *animator);
    if (holds) chosen = &step;
  }
  if (!chosen) return false;
  for (int k = chosen->firstTest; k < chosen->firstTest + chosen->tests; ++k)
    if (tests_[static_cast<size_t>(k)].mode == AnimatorTransition::Condition::Mode::If)
      animator->ResetTriggerAt(tests_[static_cast<size_t>(k)].triggerSlot);
  if (chosen->to >= 0) {
    animator->PlayState(chosen->to);
  } else {
    animator->Play(chosen->transition->to);  // logs the missing state
  }
  return true;
}

}  // namespace engine
