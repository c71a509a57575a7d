/*
 * Grows a mesh's vertex and index lists and computes its bounds; indices are stored as given, with
 * no check against the vertex list.
 */
#include "engine/render/Mesh.h"

namespace engine {

uint32_t Mesh::AddVertex(const Vertex& vertex) {
  vertices_.push_back(vertex);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }

void Mesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

MeshBounds Mesh::Bounds() const {
  if (vertices_.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  MeshBounds b{vertices_[0].position, vertices_[0].position};
  for (const auto& v : vertices_) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

void Mesh::SetColor(const glm::vec4& color) {
  for (auto& v : vertices_) v.color = color;
}

}  // namespace engine
