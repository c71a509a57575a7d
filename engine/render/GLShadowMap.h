#pragma once

#include <span>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GLProgram.h"

namespace engine {

class GLMeshCache;

/// A shadow map of the sun: the depth of every opaque surface that casts a shadow, seen from the
/// light, drawn before the scene in one instanced call per caster mesh of the frame's draw list
/// (already culled to the map's box, with coarse stand-ins where renderers have them). The scene
/// shader compares against it (filtered taps, so edges are soft). Needs a current GL context for
/// its whole life.
class GLShadowMap {
public:
  /// A map of width x height texels.
  GLShadowMap(bool gles, int width, int height);
  ~GLShadowMap();
  GLShadowMap(const GLShadowMap&) = delete;
  GLShadowMap& operator=(const GLShadowMap&) = delete;

  /// Draws the casters into the map for the light's view-projection; returns the draw calls
  /// made. Leaves the map's frame buffer bound: the caller binds its own again.
  int Render(std::span<const DrawList::Casters> casters, GLMeshCache& meshes, const glm::mat4& lightViewProjection);
  /// The depth texture, for the scene shader's shadow sampler.
  unsigned texture() const { return texture_; }
  glm::ivec2 size() const { return size_; }

private:
  GLProgram program_;
  int lightViewProjection_ = -1;
  glm::ivec2 size_;
  unsigned framebuffer_ = 0, texture_ = 0;
};

}  // namespace engine
