/*
 * Measures a path by summing chord lengths into a table, then turns a distance back into a point.
 * The constructor fills distances_ once, with entry s * samplesPerSegment_ holding the distance of
 * node s. PointAtDistance searches that table for the sample pair around the distance,
 * interpolates a curve parameter and evaluates the segment there. With fewer than two points the
 * table stays empty, and the lookups handle that case first.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Samples per smooth segment: enough that the speed along a curve looks even.
constexpr int kCurveSamples = 32;
}  // namespace

// points_ is initialised first, so the size test sees the moved-in list; a single point is never
// closed.
Path::Path(std::vector<glm::vec3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed && points_.size() > 1) {
  samplesPerSegment_ = type_ == PathType::CatmullRom ? kCurveSamples : 1;
  const int segments = SegmentCount();
  if (segments <= 0) return;
  distances_.reserve(static_cast<size_t>(segments * samplesPerSegment_ + 1));
  distances_.push_back(0.0f);
  glm::vec3 last = points_.front();
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      const glm::vec3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(samplesPerSegment_));
      distances_.push_back(distances_.back() + glm::length(p - last));
      last = p;
    }
  }
}

int Path::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

int Path::NodeCount() const {
  const int n = static_cast<int>(points_.size());
  return closed_ ? n + 1 : n;
}

float Path::NodeDistance(int node) const {
  if (distances_.empty()) return 0.0f;
  const int clamped = std::clamp(node, 0, SegmentCount());
  return distances_[static_cast<size_t>(clamped * samplesPerSegment_)];
}

glm::vec3 Path::Control(int index) const {
  const int n = static_cast<int>(points_.size());
  // The double modulo keeps negative indices in range: with n = 4, -1 maps to 3 and 5 to 1.
  if (closed_) return points_[static_cast<size_t>(((index % n) + n) % n)];
  // Past either end, mirror the neighbour so the curve leaves and arrives straight.
  if (index < 0) return 2.0f * points_[0] - points_[1];
  if (index >= n) return 2.0f * points_[static_cast<size_t>(n - 1)] - points_[static_cast<size_t>(n - 2)];
  return points_[static_cast<size_t>(index)];
}

glm::vec3 Path::SegmentPoint(int segment, float u) const {
  const glm::vec3 p1 = Control(segment);
  const glm::vec3 p2 = Control(segment + 1);
  if (type_ == PathType::Linear) return p1 * (1.0f - u) + p2 * u;
  const glm::vec3 p0 = Control(segment - 1);
  const glm::vec3 p3 = Control(segment + 2);
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Catmull-Rom cubic: u = 0 gives p1 and u = 1 gives p2, so the curve passes through its points.
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 Path::PointAtDistance(float distance) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (distances_.empty()) return points_.front();
  const float d = std::clamp(distance, 0.0f, Length());
  // The first sample at or beyond d, and the one before it.
  auto it = std::lower_bound(distances_.begin() + 1, distances_.end(), d);
  if (it == distances_.end()) --it;
  const int sample = static_cast<int>(it - distances_.begin());
  const float before = distances_[static_cast<size_t>(sample - 1)];
  const float span = *it - before;
  // Coinciding samples have no span; taking the later one avoids dividing by zero.
  const float within = span > 0.0f ? (d - before) / span : 1.0f;
  // With 32 samples per segment, sample 33 follows sample 32, which gives segment 1 and first 0.
  const int segment = (sample - 1) / samplesPerSegment_;
  const int first = (sample - 1) % samplesPerSegment_;
  const float u = (static_cast<float>(first) + within) / static_cast<float>(samplesPerSegment_);
  return SegmentPoint(segment, u);
}

}  // namespace engine
