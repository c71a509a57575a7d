#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextureImage.h"

/// Paints pictures from shapes given as signed distances (negative inside), on a square from
/// (-1, -1) at the bottom left to (1, 1) at the top right, with a soft one-pixel edge.
namespace picture_painter {

using Sdf = std::function<float(glm::vec2)>;

/// One shape of a picture in one colour; a rimmed shape gets the picture's dark rim round it.
struct Shape {
  Sdf sdf;
  glm::u8vec4 colour;
  bool rimmed = true;
};

/// Paints the rims of the rimmed shapes first, then every shape in order, over transparency.
engine::TextureImage Paint(int width, int height, const std::vector<Shape>& shapes, float rim = 0.07f,
                           glm::u8vec4 rimColour = {20, 24, 40, 255});

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
/// A convex polygon with corners in counter-clockwise order.
float Convex(glm::vec2 p, const std::vector<glm::vec2>& corners);
/// p turned by the angle (radians) round the centre.
glm::vec2 Turn(glm::vec2 p, float radians);

}  // namespace picture_painter
