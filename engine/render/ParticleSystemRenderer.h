#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class ParticleSystem;

/// How the particles of the ParticleSystem on the same object look: small camera-facing quads
/// that fade out over their lifetime. A particle system without one is drawn with these defaults.
class ParticleSystemRenderer : public Component {
public:
  /// Quads for every live particle of an effect, for a camera with these world axes.
  Mesh BuildMesh(const ParticleSystem& particles, const glm::vec3& cameraRight,
                 const glm::vec3& cameraUp) const;

  std::string texture = "Particle";          ///< texture name (see Material::mainTexture)
  glm::vec4 color{1.0f, 0.85f, 0.4f, 1.0f};  ///< RGBA 0..1 of a newborn particle
  float size = 0.15f;                        ///< metres across
  bool fadeOut = true;                       ///< alpha falls to 0 as a particle's lifetime runs out
  bool additive = true;                      ///< adds its light (sparks, flashes)
};

}  // namespace engine
