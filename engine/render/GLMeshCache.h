#pragma once

#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

/// GPU copies of meshes. A shared mesh is uploaded once and drawn many times per call through a
/// per-instance matrix buffer; meshes built every frame (lines, sprites, particles) stream
/// through one reused buffer. Needs a current GL context for its whole life.
///
/// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour, 4..7 the instance's model matrix.
class GLMeshCache {
public:
  GLMeshCache();
  ~GLMeshCache();
  GLMeshCache(const GLMeshCache&) = delete;
  GLMeshCache& operator=(const GLMeshCache&) = delete;

  /// Draws a shared mesh once per model matrix in one call; returns the calls made (0 or 1).
  int DrawInstanced(const std::shared_ptr<const Mesh>& mesh, const glm::mat4* models, int count);
  /// Draws a mesh built this frame, already in world space; returns the calls made (0 or 1).
  int DrawDynamic(const Mesh& mesh);
  /// Frees the copies of meshes that nothing holds any more.
  void Collect();
  /// Meshes held on the GPU (for tests).
  size_t size() const { return meshes_.size(); }
  /// Triangles sent to the driver since the last ResetTriangles, every instance counted: on a
  /// software driver the frame's main-thread cost follows them.
  long Triangles() const { return triangles_; }
  void ResetTriangles() { triangles_ = 0; }

private:
  struct Buffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    std::weak_ptr<const Mesh> owner;
  };
  Buffers Create();
  void Fill(Buffers& buffers, const Mesh& mesh, bool streaming);
  void Free(Buffers& buffers);
  void SetInstances(const glm::mat4* models, int count);

  std::unordered_map<const Mesh*, Buffers> meshes_;
  Buffers dynamic_;
  unsigned instanceBuffer_ = 0;
  long triangles_ = 0;
};

}  // namespace engine
