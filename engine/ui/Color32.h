#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

/// A colour as four bytes 0..255, the form per-vertex text colours are edited in.
struct Color32 {
  uint8_t r = 255;  ///< red, 0..255
  uint8_t g = 255;  ///< green
  uint8_t b = 255;  ///< blue
  uint8_t a = 255;  ///< alpha: 0 transparent, 255 opaque

  /// A float colour (0..1 per channel, clamped) rounded to bytes.
  static Color32 FromColor(const glm::vec4& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
  }
  /// The same colour as floats 0..1.
  glm::vec4 ToColor() const { return glm::vec4(r, g, b, a) / 255.0f; }

  bool operator==(const Color32&) const = default;
};

}  // namespace engine
