#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// How a path runs between its points.
enum class PathType {
  Linear,      ///< straight lines from point to point
  CatmullRom,  ///< a smooth curve through every point
};

/// A path through a list of points, measured along its length. Its nodes are its points in order,
/// plus, on a closed path, the first point again at the end.
///
/// Smooth paths are measured on a table of samples, so a point at a given distance lies within a
/// small fraction of a segment's length of the exact arc-length position; the nodes themselves
/// sit exactly at their table distances.
class Path {
public:
  Path() = default;
  explicit Path(std::vector<glm::vec3> points, PathType type = PathType::Linear, bool closed = false);

  /// Total length along the path (0 with fewer than two points).
  float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  /// The point at a distance along the path, held in [0, Length()].
  glm::vec3 PointAtDistance(float distance) const;
  /// The point at a fraction 0..1 of the length.
  glm::vec3 PointAt(float progress) const { return PointAtDistance(progress * Length()); }
  /// Number of nodes.
  int NodeCount() const;
  /// Distance along the path of a node.
  float NodeDistance(int node) const;
  /// The points the path was made from.
  const std::vector<glm::vec3>& points() const { return points_; }
  PathType type() const { return type_; }
  bool closed() const { return closed_; }

private:
  int SegmentCount() const;
  glm::vec3 Control(int index) const;
  glm::vec3 SegmentPoint(int segment, float u) const;

  std::vector<glm::vec3> points_;
  PathType type_ = PathType::Linear;
  bool closed_ = false;
  int samplesPerSegment_ = 1;
  std::vector<float> distances_;  // length from the start to each sample
};

}  // namespace engine
