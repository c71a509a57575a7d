#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

/// The four candy shapes, by the progress record's RandomCandy value.
enum class CandyShape { Circle = 0, Triangle = 1, Star = 2, Heart = 3 };

/// Outlines and meshes of the candy shapes, drawn on the candy's flat top (x right, z forward).
class CandyShapes {
public:
  /// Points round the shape at even spacing, in carving order, starting at the top of the shape;
  /// metres from the candy's centre.
  static std::vector<glm::vec2> Outline(CandyShape shape, int samples);
  /// A flat slab in the shape of an outline, its top at y = height / 2.
  static engine::Mesh Slab(const std::vector<glm::vec2>& outline, float height, const std::string& name);
  /// Points at even spacing along a closed polygon.
  static std::vector<glm::vec2> Resample(const std::vector<glm::vec2>& corners, int samples);
};
