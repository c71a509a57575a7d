/*
 * Turns a stored point list into a ribbon mesh facing a given camera position. Length and
 * BuildMesh both start from WorldPoints, so distances, widths and vertices are in world space
 * whichever space the points are stored in. BuildMesh lays down a vertex pair per point, then
 * joins neighbouring pairs with quads. Nothing is cached, so a moved camera or changed point needs
 * a new mesh.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Any unit vector at right angles to d (d unit length).
glm::vec3 AnyPerpendicular(const glm::vec3& d) {
  // Crossing with a nearly parallel axis gives a vector near zero that cannot be normalized, so a
  // steep d switches from y to x.
  const glm::vec3 axis = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(d, axis));
}

// The line's direction at point i: the mean of the segments on either side.
glm::vec3 Tangent(const std::vector<glm::vec3>& p, size_t i) {
  const glm::vec3 before = i > 0 ? p[i] - p[i - 1] : glm::vec3(0.0f);
  const glm::vec3 after = i + 1 < p.size() ? p[i + 1] - p[i] : glm::vec3(0.0f);
  // Each segment is normalized first so a long one does not outweigh a short one. The sum vanishes
  // when the line folds straight back or the points coincide, hence the fixed fallback.
  const glm::vec3 sum = (glm::length(before) > 0 ? glm::normalize(before) : before) +
                        (glm::length(after) > 0 ? glm::normalize(after) : after);
  return glm::length(sum) > 1e-6f ? glm::normalize(sum) : glm::vec3(0, 0, 1);
}
}  // namespace

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return positions_;
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

float LineRenderer::Length() const {
  const auto points = WorldPoints();
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

Mesh LineRenderer::BuildMesh(const glm::vec3& cameraPosition) const {
  Mesh mesh("Line");
  const auto points = WorldPoints();
  if (points.size() < 2) return mesh;
  const float total = Length();
  float along = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) along += glm::distance(points[i - 1], points[i]);
    // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1. With no length to divide by, t is spaced by
    // index instead.
    const float t =
        total > 0.0f ? along / total : static_cast<float>(i) / static_cast<float>(points.size() - 1);
    const glm::vec3 tangent = Tangent(points, i);
    const glm::vec3 toCamera = cameraPosition - points[i];
    glm::vec3 side = glm::cross(tangent, toCamera);
    // The cross product vanishes when the line points straight at the camera or the camera sits on
    // the point.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : AnyPerpendicular(tangent);
    const glm::vec3 normal =
        glm::length(toCamera) > 1e-6f ? glm::normalize(toCamera) : glm::cross(side, tangent);
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    mesh.AddVertex({points[i] - side * halfWidth, normal, {t, 0.0f}, color});
    mesh.AddVertex({points[i] + side * halfWidth, normal, {t, 1.0f}, color});
  }
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(points.size()); ++i) {
    const uint32_t a = 2 * i;
    // Going from the minus side to the plus side and then forward winds the quad clockwise as the
    // camera sees it.
    mesh.AddQuad(a, a + 1, a + 3, a + 2);
  }
  return mesh;
}

}  // namespace engine
