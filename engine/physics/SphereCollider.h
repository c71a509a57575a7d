#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider. A non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
public:
  explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

  /// Radius before scaling, metres.
  float radius() const { return radius_; }
  void SetRadius(float radius);

private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  float SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const override;
  float ScaledRadius(const glm::vec3& scale) const;

  float radius_;
};

}  // namespace engine
