#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Animator;
class AnimatorGraph;
}  // namespace engine

/// The racer model's animation clips, made by hand as curves over time, and the graph that moves
/// between them.
///
/// A racer's model is posed at two levels: the model object itself (the walker's tfModel) only
/// rises and falls, and the "Rig" below it leans, turns, stretches and shifts. That split lets the
/// death clip lift the model to make up for the dead body settling half a metre into the ground
/// (its capsule comes to rest on the floor) while the rig keeps the body lying where it fell.
class RacerClips {
public:
  RacerClips() = delete;

  /// A pose of the model at one moment.
  struct Pose {
    float modelHeight = 0.0f;   ///< local height of the model above the racer's feet, metres
    glm::vec3 rigOffset{0.0f};  ///< shift of the rig inside the model, metres
    glm::vec3 rigEuler{0.0f};   ///< lean (x), turn (y) and roll (z) of the rig, degrees
    glm::vec3 rigScale{1.0f};   ///< stretch of the rig
  };

  /// The pose of a state's clip after seconds of playing (looping clips wrap round).
  static Pose Sample(std::string_view state, float seconds);
  /// Registers the clip states on an animator; "Idle" comes first and plays from the start.
  static void AddStates(engine::Animator& animator);
  /// Adds the transitions between the states.
  static void AddTransitions(engine::AnimatorGraph& graph);

  /// Local model height the death clip comes to rest at, metres.
  static constexpr float kDeathLift = 0.55f;
};
