#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

/// The daily wheel's face and its pointer, painted by code into the engine's texture library:
/// coloured wedges parted by white lines inside a dark rim, a hub in the middle; the pointer is a
/// red wedge pointing down onto the wheel's top.
class WheelPicture {
public:
  WheelPicture() = delete;

  /// One sector: the angle of its middle (degrees, counter-clockwise from the right, the wheel at
  /// rest) and its colour.
  struct Wedge {
    float centreDegrees;
    glm::u8vec4 colour;
  };

  static constexpr const char* kFace = "UI/WheelFace";
  static constexpr const char* kPointer = "UI/WheelPointer";
  static constexpr int kSize = 384;            ///< pixels across the face
  static constexpr float kWedgeRadius = 0.9f;  ///< of the face's half width; the rim lies outside

  /// Leaves both pictures to be painted when first shown, the face with these wedges of equal
  /// width, unless the engine has them.
  static void Register(engine::Engine& engine, const std::vector<Wedge>& wedges);
};
