#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "src/racers/VectorEvent.h"

/// What drives a racer's body, seen from the outside: its velocity, the part of it that comes from
/// the input, whether it stands on the ground, and two events for the animation.
class Controller : public engine::MonoBehaviour {
public:
  /// The world velocity handed to the body in the last physics step, metres per second.
  virtual glm::vec3 GetVelocity() const = 0;
  /// The input-driven part of that velocity, metres per second.
  virtual glm::vec3 GetMovementVelocity() const = 0;
  /// Whether the racer stands on ground (walkable or too steep).
  virtual bool IsGrounded() const = 0;

  VectorEvent OnJump;  ///< raised when a jump starts, with the new momentum
  VectorEvent OnLand;  ///< raised when the racer touches ground again, with its momentum
};
