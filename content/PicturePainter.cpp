/*
 * Paints a picture pixel by pixel: Paint samples each shape's signed distance at the pixel's
 * centre, turns it into coverage and blends the colours with Over. The distance functions below
 * serve as building blocks for those shapes.
 */
#include "content/PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace picture_painter {

namespace {

// Straight-alpha "over" of a colour with this coverage.
glm::vec4 Over(glm::vec4 under, glm::u8vec4 colour, float coverage) {
  const float a = coverage * static_cast<float>(colour.a) / 255.0f;
  if (a <= 0.0f) return under;
  const glm::vec3 c = glm::vec3(colour) / 255.0f;
  // The colour is stored unmultiplied, so the weighted sum is divided by the new alpha; the early
  // return above keeps that divisor over zero.
  const float outA = a + under.a * (1.0f - a);
  const glm::vec3 out = (c * a + glm::vec3(under) * under.a * (1.0f - a)) / outA;
  return {out, outA};
}

}  // namespace

engine::TextureImage Paint(int width, int height, const std::vector<Shape>& shapes, float rim,
                           glm::u8vec4 rimColour) {
  engine::TextureImage image(width, height, glm::u8vec4(0));
  // The shorter side spans -1 to 1; a longer one reaches past that range.
  const float pixel = 2.0f / static_cast<float>(std::min(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Row 0 is the top of the picture, so y is flipped to point up.
      const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel - static_cast<float>(width) * pixel * 0.5f,
                        static_cast<float>(height) * pixel * 0.5f - (static_cast<float>(y) + 0.5f) * pixel};
      glm::vec4 colour(0.0f);
      float rimDistance = 1e9f;
      for (const Shape& shape : shapes)
        if (shape.rimmed) rimDistance = std::min(rimDistance, shape.sdf(p) - rim);
      // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a pixel
      // outside. With no rimmed shape the huge distance gives 0.
      colour = Over(colour, rimColour, std::clamp(0.5f - rimDistance / pixel, 0.0f, 1.0f));
      for (const Shape& shape : shapes)
        colour = Over(colour, shape.colour, std::clamp(0.5f - shape.sdf(p) / pixel, 0.0f, 1.0f));
      image.Set(x, y, glm::u8vec4(glm::clamp(glm::round(colour * 255.0f), 0.0f, 255.0f)));
    }
  return image;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round) {
  // The box shrinks by the radius and is grown back by it, so half stays the outer half size.
  const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(round);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab)) - halfWidth;
}

float Convex(glm::vec2 p, const std::vector<glm::vec2>& corners) {
  float d = -1e9f;
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const glm::vec2 edge = glm::normalize(b - a);
    // The largest distance to an edge's line wins; a clockwise order would flip the signs.
    d = std::max(d, -(edge.x * (p.y - a.y) - edge.y * (p.x - a.x)));
  }
  return d;
}

glm::vec2 Turn(glm::vec2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace picture_painter
