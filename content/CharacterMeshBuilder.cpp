#include "content/CharacterMeshBuilder.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/MathUtil.h"

CharacterMeshBuilder& CharacterMeshBuilder::Add(const engine::Mesh& part, const glm::vec3& at,
                                                const glm::vec4& color, const glm::vec3& scale,
                                                const glm::vec3& euler) {
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), at) *
                              glm::mat4_cast(engine::QuatFromEuler(euler)) *
                              glm::scale(glm::mat4(1.0f), scale);
  const glm::mat3 normals = glm::inverseTranspose(glm::mat3(placement));
  const uint32_t base = static_cast<uint32_t>(mesh_.vertices().size());
  for (engine::Vertex v : part.vertices()) {
    v.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normals * v.normal;
    v.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : v.normal;
    v.color = color;
    mesh_.AddVertex(v);
  }
  const auto& indices = part.indices();
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    mesh_.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
  return *this;
}

CharacterMeshBuilder& CharacterMeshBuilder::AddPair(const engine::Mesh& part, const glm::vec3& at,
                                                    const glm::vec4& color, const glm::vec3& scale,
                                                    const glm::vec3& euler) {
  Add(part, at, color, scale, euler);
  // Mirroring across x turns the angles about y and z the other way.
  return Add(part, {-at.x, at.y, at.z}, color, scale, {euler.x, -euler.y, -euler.z});
}
