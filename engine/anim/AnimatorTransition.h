#pragma once

#include <string>
#include <vector>

namespace engine {

/// A way from one animator state to another, taken when all its conditions hold.
struct AnimatorTransition {
  /// One test on an animator parameter.
  struct Condition {
    enum class Mode {
      If,       ///< the bool is true or the trigger is set
      IfNot,    ///< the bool is false
      Greater,  ///< the float is above the threshold
      Less,     ///< the float is below the threshold
    };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
  };

  std::string from;  ///< the state it leaves; empty for any state
  std::string to;    ///< the state it enters
  std::vector<Condition> conditions;
  /// Passes of the current state (normalized time) that must have played first; negative for none.
  float exitTime = -1.0f;
  /// For a transition from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

}  // namespace engine
