#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// One corner of a mesh as the drawing back-end reads it.
struct Vertex {
  glm::vec3 position{0.0f};            ///< metres, in the mesh's own space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit length
  glm::vec2 uv{0.0f};                  ///< texture coordinates; (0, 0) is the texture's bottom left
  glm::vec4 color{1.0f};               ///< multiplied with the material colour
};

/// Axis-aligned box around a set of points.
struct MeshBounds {
  glm::vec3 min{0.0f};  ///< metres
  glm::vec3 max{0.0f};  ///< metres
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

/// Triangles of a shape: plain data, so meshes are built and checked without a window. Triangles
/// wind clockwise seen from outside, the front face in the engine's left-handed space.
class Mesh {
public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  std::vector<Vertex>& vertices() { return vertices_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  /// Three indices per triangle.
  std::vector<uint32_t>& indices() { return indices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  /// Appends a vertex; returns its index.
  uint32_t AddVertex(const Vertex& vertex);
  /// Appends one triangle of existing vertex indices.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Appends a quad of four existing vertices, given in clockwise order seen from its front.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  /// The box around every vertex (zero size for an empty mesh).
  MeshBounds Bounds() const;
  /// Sets every vertex colour.
  void SetColor(const glm::vec4& color);

private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
