/*
 * Scales a capsule's radius and height for the axis it stands along. CreateShape and
 * SurfaceDistance both work from those sizes, so they describe the same solid. The setters ignore
 * an unchanged value and otherwise report through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  ShapeChanged();
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(const glm::vec3& scale) const {
  const int axis = std::clamp(static_cast<int>(direction_), 0, 2);
  const glm::vec3 s = glm::abs(scale);
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = std::max(std::abs(radius_) * across, kMinShapeExtent);
  const float length = std::abs(height_) * s[axis];
  // Bullet takes the straight part without the caps. Radius 0.5 and height 2 along Y at scale (1,
  // 2, 3) give radius 1.5, length 4 and half segment 0.5; a height below the diameter gives 0, a
  // sphere.
  return {axis, radius, std::max(0.5f * length - radius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
  const Dimensions d = Scaled(scale);
  const float segment = 2.0f * d.halfSegment;
  if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, segment);
  if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
  return std::make_unique<btCapsuleShape>(d.radius, segment);
}

float CapsuleCollider::SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const {
  const Dimensions d = Scaled(scale);
  glm::vec3 onAxis(0.0f);
  // Clamping finds the nearest point of the middle segment; the surface lies one radius from it.
  onAxis[d.axis] = std::clamp(point[d.axis], -d.halfSegment, d.halfSegment);
  return glm::length(point - onAxis) - d.radius;
}

}  // namespace engine
