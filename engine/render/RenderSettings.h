#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Scene-wide look settings, one per scene on any object: the renderer reads the first it finds.
/// Without one the defaults below apply.
class RenderSettings : public Component {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = RenderSettings;
  const std::type_info* RegistryKind() const override { return &typeid(RenderSettings); }

  /// The ambient light of a scene without settings.
  static constexpr glm::vec4 kDefaultAmbient{0.45f, 0.45f, 0.5f, 1.0f};

  glm::vec4 ambientLight = kDefaultAmbient;  ///< light from every side, RGB 0..1
};

}  // namespace engine
