/*
 * Builds a Bullet sphere and measures distance to it from one shared scaled radius, so both agree
 * on its size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  // Signs are dropped and the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return std::max(std::abs(radius_) * std::max(s.x, std::max(s.y, s.z)), kMinShapeExtent);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const {
  // Negative inside the sphere.
  return glm::length(point) - ScaledRadius(scale);
}

}  // namespace engine
