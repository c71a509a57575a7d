/*
 * Adds one camera-facing quad to a mesh, its corners half the width and half the height from the
 * centre.
 */
#include "engine/render/Billboard.h"

namespace engine {

void AppendBillboard(Mesh& mesh, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up,
                     const glm::vec2& size, const glm::vec4& color) {
  const glm::vec3 r = right * (0.5f * size.x), u = up * (0.5f * size.y);
  const glm::vec3 normal = glm::cross(up, right);  // towards the camera in our left-handed space
  // The quad's indices count from this returned one, so the mesh may already hold other vertices.
  const uint32_t first = mesh.AddVertex({center - r - u, normal, {0, 0}, color});
  mesh.AddVertex({center - r + u, normal, {0, 1}, color});
  mesh.AddVertex({center + r + u, normal, {1, 1}, color});
  mesh.AddVertex({center + r - u, normal, {1, 0}, color});
  mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

}  // namespace engine
