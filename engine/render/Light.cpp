#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::Main(const Engine& engine) {
  for (auto* light : engine.Registered<Light>())
    if (light->enabled()) return light;
  return nullptr;
}

}  // namespace engine
