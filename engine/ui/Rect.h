#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle: x, y is the bottom-left corner (y grows up), in whatever units the
/// owner uses (canvas units for a RectTransform, pixels on the screen).
struct Rect {
  float x = 0.0f;      ///< left edge
  float y = 0.0f;      ///< bottom edge
  float width = 0.0f;  ///< may be negative for a rectangle squeezed past zero
  float height = 0.0f;

  /// A rectangle from its two corners.
  static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  /// The bottom-left corner.
  glm::vec2 min() const { return {x, y}; }
  /// The top-right corner.
  glm::vec2 max() const { return {x + width, y + height}; }
  /// Width and height.
  glm::vec2 size() const { return {width, height}; }
  /// The middle point.
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Whether p lies inside; the left and bottom edges count, the right and top edges do not.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
