#include "engine/render/ViewFrustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
  // The sides from the rows of the matrix (Gribb and Hartmann): left, right, bottom, top, near, far.
  const glm::mat4 m = glm::transpose(viewProjection);
  const glm::vec4 sides[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(glm::vec3(sides[i]));
    planes_[i] = length > 0.0f ? sides[i] / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  }
}

bool ViewFrustum::MaySee(const glm::vec3& center, float radius) const {
  for (const glm::vec4& plane : planes_)
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
  return true;
}

bool ViewFrustum::Holds(const glm::vec3& center, float radius) const {
  for (const glm::vec4& plane : planes_)
    if (glm::dot(glm::vec3(plane), center) + plane.w < radius) return false;
  return true;
}

}  // namespace engine
