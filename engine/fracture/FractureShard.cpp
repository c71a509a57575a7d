/*
 * Flies a shard by per-frame integration: gravity changes the velocity first, and the new velocity
 * then moves the object.
 */
#include "engine/fracture/FractureShard.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void FractureShard::Update() {
  const float dt = static_cast<float>(GetEngine().Time().deltaTime);
  if (dt <= 0.0f) return;
  velocity += gravity * dt;
  Transform& t = transform();
  t.SetPosition(t.position() + velocity * dt);
  const float degrees = glm::length(angularVelocity) * dt;
  // Zero spin has no axis to normalise, so the turn is skipped.
  if (degrees > 0.0f) {
    const glm::quat spin = glm::angleAxis(glm::radians(degrees), glm::normalize(angularVelocity));
    // Multiplying on the left turns about world axes.
    t.SetRotation(spin * t.rotation());
  }
  age += dt;
  if (age >= lifetime) gameObject().SetActive(false);
}

}  // namespace engine
