#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// A flying piece of a broken mesh: it moves on its own velocity under gravity, spins, and
/// switches its object off once its lifetime is over. It needs no physics world, so broken
/// pieces behave the same headless and in the window, and never push the rest of the scene.
class FractureShard final : public Behaviour {
public:
  /// Moves and spins the piece by one frame of scaled time.
  void Update() override;

  glm::vec3 velocity{0.0f};               ///< metres per second, world space
  glm::vec3 angularVelocity{0.0f};        ///< degrees per second about the world axes
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  ///< metres per second squared
  float lifetime = 3.0f;                  ///< seconds of scaled time before the piece is switched off
  float age = 0.0f;                       ///< seconds of scaled time flown so far
};

}  // namespace engine
