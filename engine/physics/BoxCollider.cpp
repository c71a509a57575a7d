/*
 * Gives the physics side a box built from its size and the object's scale; shape and surface
 * distance share HalfExtents, so they agree on its dimensions.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

glm::vec3 BoxCollider::HalfExtents(const glm::vec3& scale) const {
  return glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(kMinShapeExtent));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
  return std::make_unique<btBoxShape>(ToBt(HalfExtents(scale)));
}

float BoxCollider::SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const {
  const glm::vec3 q = glm::abs(point) - HalfExtents(scale);
  const float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
  // Nonzero only inside: with half extents of 0.5 the centre gives -0.5 on each axis and a result
  // of -0.5, while (2, 0, 0) gives 1.5.
  const float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
  return outside + inside;
}

}  // namespace engine
