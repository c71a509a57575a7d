/*
 * Chooses the scene's sun: the first enabled light in registry order, or a fixed slanting
 * direction when none is enabled, so callers always get a direction.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

glm::vec3 Light::SunDirection(const Engine& engine) {
  const Light* light = Main(engine);
  return light ? light->direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
}

Light* Light::Main(const Engine& engine) {
  for (auto* light : engine.Registered<Light>())
    if (light->enabled()) return light;
  return nullptr;
}

}  // namespace engine
