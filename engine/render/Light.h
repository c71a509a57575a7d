#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Engine;

/// A directional light (the sun): it shines along its object's forward axis. The renderer uses
/// the first enabled light of the scene; ambient light comes from RenderSettings.
class Light : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = Light;
  const std::type_info* RegistryKind() const override { return &typeid(Light); }

  /// Direction the light travels, in world space (unit length).
  glm::vec3 direction() const;
  /// Colour times intensity, the light a surface facing it receives.
  glm::vec3 radiance() const { return glm::vec3(color) * intensity; }

  /// The first live, enabled light, or nullptr.
  static Light* Main(const Engine& engine);
  /// The direction the sun travels in a scene: the main light's, or, in a scene with none, a sun
  /// from above, behind and to the left of the camera.
  static glm::vec3 SunDirection(const Engine& engine);

  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};  ///< RGB 0..1
  float intensity = 1.0f;                    ///< factor on the colour
};

}  // namespace engine
