#pragma once

#include <vector>

#include "engine/anim/AnimatorTransition.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

/// The transitions between the states of the Animator on the same object. Once a frame, after
/// the game has set the parameters, it takes the first transition that applies: those from any
/// state first, then those from the current state, each group in the order they were added. Taking
/// one plays its target from the start and resets the triggers its conditions used, so a trigger
/// starts one transition only.
class AnimatorGraph : public Behaviour {
public:
  /// Finds the animator on the same object.
  void Awake() override;
  /// Takes at most one transition.
  void LateUpdate() override { Evaluate(); }

  /// Adds a transition after those already there.
  void AddTransition(AnimatorTransition transition);
  /// Every transition, in the order added.
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  /// Takes the first transition that applies now; returns whether one was taken.
  bool Evaluate();

private:

  /// One transition as it is tried each frame: its target, exit time and conditions found once.
  struct Step {
    const AnimatorTransition* transition;
    int to;  // the target's state index, -1 when the animator has no such state
    float exitTime;
    int firstTest, tests;
  };
  /// One condition with its parameter's slots in the animator.
  struct Test {
    AnimatorTransition::Condition::Mode mode;
    int slot;         // the float, or the bool of If and IfNot
    int triggerSlot;  // If only
    float threshold;
  };
  /// Sorts the transitions by the state they may leave and finds their parameters, once per set
  /// of transitions and states.
  void IndexTransitions(Animator& animator);
  static bool Passes(const Test& test, const Animator& animator);

  Ref<Animator> animator_;
  std::vector<AnimatorTransition> transitions_;
  // For each of the animator's states, the transitions that may leave it, in the order they are
  // tried (from any state first); the last range is for no state at all. A racer's graph has some
  // twenty transitions, of which four or five leave any one state: trying only those, on
  // parameters already found, spares every racer its name comparisons every frame.
  std::vector<Step> steps_;
  std::vector<Test> tests_;
  std::vector<int> firstStep_;  // per state (and one past), where its range of steps_ starts
  const Animator* indexedFor_ = nullptr;
  int indexedStates_ = -1;
};

}  // namespace engine
