/*
 * Picks the next animator state from lists prepared in advance. Evaluate has IndexTransitions
 * rebuild them when the transitions, the animator or its state count has changed, then walks the
 * range of the current state and tests each step against the animator's live parameters. The lists
 * hold indices, slots and numbers but no names, so graphs with equal lists can read one copy while
 * each keeps its own transitions_.
 */
#include "engine/anim/AnimatorGraph.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

void AnimatorGraph::Awake() { animator_ = GetComponent<Animator>(); }

void AnimatorGraph::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  // A state count is not negative, so -1 makes the next Evaluate rebuild the lists with the new
  // transition in them.
  indexedStates_ = -1;
}

void AnimatorGraph::IndexTransitions(Animator& animator) {
  using Mode = AnimatorTransition::Condition::Mode;
  const int states = animator.stateCount();
  auto index = std::make_shared<Index>();
  const auto add = [&](int transition) {
    const AnimatorTransition& t = transitions_[static_cast<size_t>(transition)];
    int to = -1;
    for (int state = 0; state < states; ++state)
      if (animator.stateName(state) == t.to) to = state;
    index->steps.push_back(Step{transition, to, t.exitTime, static_cast<int>(index->tests.size()),
                                static_cast<int>(t.conditions.size())});
    for (const auto& c : t.conditions) {
      const bool isFloat = c.mode == Mode::Greater || c.mode == Mode::Less;
      // If accepts a bool or a trigger of the same name, so it needs both slots; the other modes
      // keep -1 for the trigger.
      index->tests.push_back(Test{c.mode, isFloat ? animator.FloatSlot(c.parameter) : animator.BoolSlot(c.parameter),
                                  c.mode == Mode::If ? animator.TriggerSlot(c.parameter) : -1, c.threshold});
    }
  };
  const int count = static_cast<int>(transitions_.size());
  // One range more than there are states: with 2 states, ranges 0 and 1 are theirs and range 2
  // serves an animator that is in no state. The empty name used there matches no named from, so
  // that range holds only transitions from any state.
  for (int state = 0; state <= states; ++state) {
    const std::string_view current = state < states ? animator.stateName(state) : std::string_view();
    index->firstStep.push_back(static_cast<int>(index->steps.size()));
    for (int i = 0; i < count; ++i) {
      const AnimatorTransition& t = transitions_[static_cast<size_t>(i)];
      if (t.from.empty() && (t.canTransitionToSelf || t.to != current)) add(i);
    }
    for (int i = 0; i < count; ++i) {
      const AnimatorTransition& t = transitions_[static_cast<size_t>(i)];
      if (!t.from.empty() && t.from == current) add(i);
    }
  }
  // The closing entry lets the last range end at firstStep[range + 1] like the others.
  index->firstStep.push_back(static_cast<int>(index->steps.size()));
  // A crowd's graphs come out the same: they read one copy, which stays in the cache.
  if (shared_ && shared_->index && *shared_->index == *index) {
    index_ = shared_->index;
  } else {
    index_ = std::move(index);
    if (shared_ && !shared_->index) shared_->index = index_;
  }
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
  if (!index_ || indexedFor_ != animator || indexedStates_ != animator->stateCount()) IndexTransitions(*animator);
  const Index& index = *index_;
  const int current = animator->currentStateIndex();
  const float normalizedTime = animator->currentNormalizedTime();
  // With 2 states firstStep has 4 entries, so size - 2 gives range 2, the one for no state.
  const size_t range = current < 0 ? index.firstStep.size() - 2 : static_cast<size_t>(current);
  const Step* chosen = nullptr;
  for (int i = index.firstStep[range]; i < index.firstStep[range + 1] && !chosen; ++i) {
    const Step& step = index.steps[static_cast<size_t>(i)];
    // At time 0.5 a step with exit time 0.9 is passed over, and later steps still get their turn.
    if (step.exitTime >= 0.0f && normalizedTime < step.exitTime) continue;
    // A step without conditions keeps this true, so its exit time alone decides.
    bool holds = true;
    for (int k = step.firstTest; k < step.firstTest + step.tests && holds; ++k)
      holds = Passes(index.tests[static_cast<size_t>(k)], *animator);
    if (holds) chosen = &step;
  }
  if (!chosen) return false;
  // Only the chosen step's triggers are reset; those of steps that failed stay set for a later
  // frame.
  for (int k = chosen->firstTest; k < chosen->firstTest + chosen->tests; ++k)
    if (index.tests[static_cast<size_t>(k)].mode == AnimatorTransition::Condition::Mode::If)
      animator->ResetTriggerAt(index.tests[static_cast<size_t>(k)].triggerSlot);
  if (chosen->to >= 0) {
    animator->PlayState(chosen->to);
  } else {
    animator->Play(transitions_[static_cast<size_t>(chosen->transition)].to);  // logs the missing state
  }
  return true;
}

}  // namespace engine
