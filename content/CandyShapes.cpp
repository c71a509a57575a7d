/*
 * Works out candy outlines as closed loops of points and turns such a loop into a flat solid mesh.
 * Triangle, star and heart start as corner points and pass through an even-spacing step; the
 * circle is even from the start. No loop repeats its first point at the end, so code walking one
 * must wrap round.
 */
#include "content/CandyShapes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

constexpr float kRadius = 0.8f;  // metres; the disc is 1.5 m across, so a ring stays round the shape

std::vector<glm::vec2> Regular(int corners, float outer, float inner) {
  std::vector<glm::vec2> points;
  const int count = inner > 0.0f ? corners * 2 : corners;
  for (int i = 0; i < count; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    const float r = (inner > 0.0f && i % 2 == 1) ? inner : outer;
    points.emplace_back(r * std::sin(angle), r * std::cos(angle));
  }
  return points;
}

// At t = 0 the curve gives (0, 5), which becomes (0, 0.4), so the heart starts at its notch.
// Adding 3 roughly centres a height that runs from -17 to about 12.
glm::vec2 HeartPoint(float t) {
  const float s = std::sin(t);
  const float x = 16.0f * s * s * s;
  const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
  return glm::vec2(x, y + 3.0f) * (kRadius / 16.0f);
}

}  // namespace

std::vector<glm::vec2> CandyShapes::Resample(const std::vector<glm::vec2>& corners, int samples) {
  std::vector<float> at{0.0f};
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) at.push_back(at.back() + glm::length(corners[(i + 1) % n] - corners[i]));
  std::vector<glm::vec2> points;
  size_t edge = 0;
  for (int k = 0; k < samples; ++k) {
    // This distance only grows, so edge never steps back. A triangle of radius 0.8 measures about
    // 4.16 round, so 48 samples lie about 0.087 apart, 16 to a side.
    const float d = at.back() * static_cast<float>(k) / static_cast<float>(samples);
    while (edge + 1 < n && at[edge + 1] < d) ++edge;
    const float span = at[edge + 1] - at[edge];
    // Two equal corners give a span of zero, where u = 0 avoids the division.
    const float u = span > 0.0f ? (d - at[edge]) / span : 0.0f;
    points.push_back(glm::mix(corners[edge], corners[(edge + 1) % n], u));
  }
  return points;
}

std::vector<glm::vec2> CandyShapes::Outline(CandyShape shape, int samples) {
  switch (shape) {
    case CandyShape::Triangle:
      return Resample(Regular(3, kRadius, 0.0f), samples);
    case CandyShape::Star:
      return Resample(Regular(5, kRadius, kRadius * 0.45f), samples);
    case CandyShape::Heart: {
      // Equal steps of t are not equal distances along the curve, so it is sampled eight times
      // finer first.
      std::vector<glm::vec2> dense;
      for (int i = 0; i < samples * 8; ++i)
        dense.push_back(
            HeartPoint(glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(samples * 8)));
      return Resample(dense, samples);
    }
    case CandyShape::Circle:
    default:
      return Regular(samples, kRadius * 0.85f, 0.0f);
  }
}

engine::Mesh CandyShapes::Slab(const std::vector<glm::vec2>& outline, float height, const std::string& name) {
  engine::Mesh mesh(name);
  const float top = height * 0.5f;
  const uint32_t topCentre = mesh.AddVertex({{0, top, 0}, {0, 1, 0}, {0.5f, 0.5f}, glm::vec4(1.0f)});
  const uint32_t bottomCentre = mesh.AddVertex({{0, -top, 0}, {0, -1, 0}, {0.5f, 0.5f}, glm::vec4(1.0f)});
  const uint32_t n = static_cast<uint32_t>(outline.size());
  const uint32_t first = static_cast<uint32_t>(mesh.vertices().size());
  for (const auto& p : outline) {
    mesh.AddVertex({{p.x, top, p.y}, {0, 1, 0}, p * 0.5f + 0.5f, glm::vec4(1.0f)});
    mesh.AddVertex({{p.x, -top, p.y}, {0, -1, 0}, p * 0.5f + 0.5f, glm::vec4(1.0f)});
  }
  for (uint32_t i = 0; i < n; ++i) {
    // Rim vertices alternate top and bottom: with first = 2, point i has its top at 2 + 2i and its
    // bottom at 3 + 2i.
    const uint32_t a = first + 2 * i, b = first + 2 * ((i + 1) % n);
    mesh.AddTriangle(topCentre, a, b);
    mesh.AddTriangle(bottomCentre, b + 1, a + 1);
    mesh.AddQuad(a, a + 1, b + 1, b);
  }
  return mesh;
}
