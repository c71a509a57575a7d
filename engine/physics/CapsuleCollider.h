#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder with a half sphere on each end, standing along one local axis.
class CapsuleCollider final : public Collider {
public:
  /// The local axis the capsule stands along.
  enum class Direction { X = 0, Y = 1, Z = 2 };

  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f) : radius_(radius), height_(height) {}

  /// Radius before scaling, metres; scaled by the larger of the two axes across the capsule.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  /// Whole length including both caps, before scaling, metres; never shorter than the diameter.
  float height() const { return height_; }
  void SetHeight(float height);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

private:
  struct Dimensions {
    int axis;
    float radius;
    float halfSegment;  // half the length of the straight part
  };

  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  float SurfaceDistance(const glm::vec3& point, const glm::vec3& scale) const override;
  Dimensions Scaled(const glm::vec3& scale) const;

  float radius_;
  float height_;
  Direction direction_ = Direction::Y;
};

}  // namespace engine
