#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Scene-wide look settings, one per scene on any object: the renderer reads the first it finds.
/// Without one the defaults below apply: flat ambient light, no sky, no haze, no rim, no shadows,
/// the look of a plain test scene.
class RenderSettings : public Component {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = RenderSettings;
  const std::type_info* RegistryKind() const override { return &typeid(RenderSettings); }

  /// The ambient light of a scene without settings.
  static constexpr glm::vec4 kDefaultAmbient{0.45f, 0.45f, 0.5f, 1.0f};

  /// Light from every side, RGB 0..1: what a surface facing the sky receives.
  glm::vec4 ambientLight = kDefaultAmbient;
  /// Light a surface facing the ground receives (bounced off the sand); the ambient light is
  /// blended from this to ambientLight as a surface turns from down to up. Alpha 0: the same as
  /// ambientLight (flat ambient).
  glm::vec4 groundAmbientLight{0.0f};

  /// The sky drawn behind everything: this colour overhead, fading into horizonColor at eye
  /// level. Alpha 0: no sky, the camera's background colour instead.
  glm::vec4 skyColor{0.0f};
  glm::vec4 horizonColor{0.8f, 0.88f, 0.95f, 1.0f};  ///< also the haze's colour

  /// Distance haze: surfaces fade towards horizonColor from fogStart to fogEnd metres from the
  /// eye, at most fogAmount of the way. fogAmount 0: none.
  float fogStart = 40.0f;
  float fogEnd = 300.0f;
  float fogAmount = 0.0f;

  /// A bright edge where a lit surface turns away from the eye, so figures stand out from the
  /// ground; 0: none. The edge takes the light's colour.
  float rimStrength = 0.0f;

  /// The main light casts shadows on everything within shadowDistance metres of the camera.
  bool shadows = false;
  float shadowDistance = 60.0f;
  float shadowStrength = 0.65f;  ///< share of the direct light a shadow takes away, 0..1
  /// Where shadows can fall (the course): the shadow map covers only the part of the view inside
  /// this box, so its detail goes where the racers are. Empty box (max below min): no limit.
  glm::vec3 shadowBoundsMin{0.0f};
  glm::vec3 shadowBoundsMax{-1.0f};
  /// Beyond shadowDistance, shadows from a coarse map over the whole bounds box, drawn again only
  /// every few frames: big figures far down the course (a stage, a giant) stand in their shadows
  /// too, at little cost. Needs the bounds box.
  bool farShadows = false;
};

}  // namespace engine
