#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider, axis-aligned in its object's frame.
class BoxCollider final : public Collider {
public:
  explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size_(size) {}

  /// Edge lengths along the object's local x, y and z (before scaling), metres.
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  float SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const override;
  glm::vec3 HalfExtents(const glm::vec3& scale) const;

  glm::vec3 size_;
};

}  // namespace engine
