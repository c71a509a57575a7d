#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace engine {

class DrawList;
class GLMeshCache;
class Mesh;

/// The sun's shadow map: the depth of every opaque surface that casts a shadow, seen from the
/// light, drawn before the scene in one instanced call per batch of the frame's draw list (with
/// the batch's coarse stand-in where it has one, and only the instances inside the map). The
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
  struct Sphere {
    std::weak_ptr<const Mesh> owner;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
  };
  const Sphere& BoundsOf(const std::shared_ptr<const Mesh>& mesh);

  GLProgram program_;
  std::unordered_map<const Mesh*, Sphere> bounds_;  // mesh bounds, worked out once per mesh
  std::vector<glm::mat4> inside_;                   // the instances of one batch inside the map
  int lightViewProjection_ = -1;
  int size_;
  unsigned framebuffer_ = 0, texture_ = 0;
};

}  // namespace engine
