#pragma once

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace engine {

class DrawList;
class GLMeshCache;

/// The sun's shadow map: the depth of every opaque surface that casts a shadow, seen from the
/// light, drawn before the scene in one instanced call per batch of the frame's draw list. The
/// scene shader compares against it (four filtered taps, so edges are soft). Needs a current GL
/// context for its whole life.
class GLShadowMap {
public:
  GLShadowMap(bool gles, int size);
  ~GLShadowMap();
  GLShadowMap(const GLShadowMap&) = delete;
  GLShadowMap& operator=(const GLShadowMap&) = delete;

  /// Draws the casters of the list into the map for the light's view-projection; returns the
  /// draw calls made. Leaves the map's frame buffer bound: the caller binds its own again.
  int Render(const DrawList& list, GLMeshCache& meshes, const glm::mat4& lightViewProjection);
  /// The depth texture, for the scene shader's shadow sampler.
  unsigned texture() const { return texture_; }
  int size() const { return size_; }

private:
  GLProgram program_;
  int lightViewProjection_ = -1;
  int size_;
  unsigned framebuffer_ = 0, texture_ = 0;
};

}  // namespace engine
