#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The six sides of a camera's view, so whatever lies wholly outside it can be left undrawn.
class ViewFrustum {
public:
  /// The view of projection x view (clip space from -w to w on every axis).
  explicit ViewFrustum(const glm::mat4& viewProjection);
  /// Whether any of a sphere in world space may be in view (never false for one that is).
  bool MaySee(const glm::vec3& center, float radius) const;
  /// Whether all of a sphere in world space is inside the view.
  bool Holds(const glm::vec3& center, float radius) const;

private:
  glm::vec4 planes_[6];  // normalised, pointing inwards
};

}  // namespace engine
