#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// A ribbon through a list of points that always turns its flat side to the camera (the laser
/// beam). The texture is stretched once along the whole line; the material's texture scale and
/// offset repeat and scroll it (a beam sets the scale to its length over one repetition's length
/// and moves the offset every frame).
class LineRenderer : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = LineRenderer;
  const std::type_info* RegistryKind() const override { return &typeid(LineRenderer); }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows (with points at the origin) or shrinks the point list.
  void SetPositionCount(int count);
  /// Sets one point; an index outside the list is ignored.
  void SetPosition(int index, const glm::vec3& position);
  /// One point; the origin for an index outside the list.
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  /// The line's length along its points, in metres (world space).
  float Length() const;

  /// The ribbon in world space as seen from a camera position: two vertices per point, texture u
  /// from 0 at the first point to 1 at the last (by length), v 0 and 1 across. Empty with fewer
  /// than two points.
  Mesh BuildMesh(const glm::vec3& cameraPosition) const;

  float startWidth = 0.1f;    ///< metres across at the first point
  float endWidth = 0.1f;      ///< metres across at the last point
  glm::vec4 color{1.0f};      ///< RGBA 0..1, multiplied with the material
  bool useWorldSpace = true;  ///< points are world positions; otherwise in the object's own space
  std::shared_ptr<Material> sharedMaterial;  ///< an unlit white look without one

private:
  std::vector<glm::vec3> WorldPoints() const;

  std::vector<glm::vec3> positions_;
};

}  // namespace engine
