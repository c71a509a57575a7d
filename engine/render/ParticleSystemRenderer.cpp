/*
 * Turns an effect's live particles into one mesh of camera-facing quads, multiplying each
 * particle's colour and size into the renderer's own.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/render/Billboard.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

Mesh ParticleSystemRenderer::BuildMesh(const ParticleSystem& particles, const glm::vec3& cameraRight,
                                       const glm::vec3& cameraUp) const {
  Mesh mesh("Particles");
  mesh.vertices().reserve(4 * particles.Particles().size());
  mesh.indices().reserve(6 * particles.Particles().size());
  // The floor keeps the fade's division finite when neither particle nor effect has a lifetime;
  // with 0.25 s left of 1 s the alpha is quartered.
  const float effectLifetime = std::max(particles.startLifetime, 1e-3f);
  for (const auto& p : particles.Particles()) {
    glm::vec4 c = color * p.color;
    const float lifetime = p.startLifetime > 0.0f ? p.startLifetime : effectLifetime;
    if (fadeOut) c.w *= std::clamp(p.remainingLifetime / lifetime, 0.0f, 1.0f);
    AppendBillboard(mesh, p.position, cameraRight, cameraUp, glm::vec2(size * p.size), c);
  }
  return mesh;
}

}  // namespace engine
