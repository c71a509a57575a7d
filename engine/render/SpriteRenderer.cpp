/*
 * Builds a sprite's single camera-facing quad at the object's world position, its size multiplied
 * by the x and y world scale; z plays no part.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Billboard.h"

namespace engine {

Mesh SpriteRenderer::BuildMesh(const glm::vec3& cameraRight, const glm::vec3& cameraUp) const {
  Mesh mesh("Sprite");
  const glm::vec3 scale = transform().lossyScale();
  AppendBillboard(mesh, transform().position(), cameraRight, cameraUp, size * glm::vec2(scale.x, scale.y),
                  color);
  return mesh;
}

}  // namespace engine
