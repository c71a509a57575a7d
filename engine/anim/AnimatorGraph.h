#pragma once

#include <memory>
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

  /// Where graphs built alike (a crowd's racers) keep one copy of the lists they try each frame.
  struct SharedIndex;
  /// Shares those lists with every graph given the same holder whose lists come out the same (the
  /// same transitions on animators with the same states and parameter slots); a graph whose
  /// lists differ keeps its own.
  void ShareIndex(std::shared_ptr<SharedIndex> holder) { shared_ = std::move(holder); }
  /// Whether this graph reads the very lists the other one does.
  bool SharesIndexWith(const AnimatorGraph& other) const { return index_ && index_ == other.index_; }

private:

  /// One transition as it is tried each frame: its target, exit time and conditions found once.
  struct Step {
    int transition;  // its place in transitions_
    int to;          // the target's state index, -1 when the animator has no such state
    float exitTime;
    int firstTest, tests;
    bool operator==(const Step&) const = default;
  };
  /// One condition with its parameter's slots in the animator.
  struct Test {
    AnimatorTransition::Condition::Mode mode;
    int slot;         // the float, or the bool of If and IfNot
    int triggerSlot;  // If only
    float threshold;
    bool operator==(const Test&) const = default;
  };
  // For each of the animator's states, the transitions that may leave it, in the order they are
  // tried (from any state first); the last range is for no state at all. A racer's graph has some
  // twenty transitions, of which four or five leave any one state: trying only those, on
  // parameters already found, spares every racer its name comparisons every frame.
  struct Index {
    std::vector<Step> steps;
    std::vector<Test> tests;
    std::vector<int> firstStep;  // per state (and one past), where its range of steps starts
    bool operator==(const Index&) const = default;
  };
  /// Sorts the transitions by the state they may leave and finds their parameters, once per set
  /// of transitions and states.
  void IndexTransitions(Animator& animator);
  static bool Passes(const Test& test, const Animator& animator);

  Ref<Animator> animator_;
  std::vector<AnimatorTransition> transitions_;
  std::shared_ptr<const Index> index_;
  std::shared_ptr<SharedIndex> shared_;
  const Animator* indexedFor_ = nullptr;
  int indexedStates_ = -1;
};

struct AnimatorGraph::SharedIndex {
  std::shared_ptr<const Index> index;
};

}  // namespace engine
