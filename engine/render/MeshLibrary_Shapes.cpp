// The basic shapes. Triangles wind clockwise seen from outside (the front face in our left-handed
// space), so for every triangle (a, b, c) the cross product (b - a) x (c - a) points outwards.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshLibrary.h"

namespace engine {

namespace {

// One ring of a surface of revolution about the y axis.
struct ProfilePoint {
  float radius;      // metres from the axis
  float y;           // metres
  glm::vec2 normal;  // (outwards, up), unit length
  float v;           // texture coordinate along the profile
};

// Revolves a profile (listed bottom to top) about the y axis. Rings of radius 0 (poles, a cone's
// apex) get one triangle per segment instead of a quad with a collapsed edge.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<uint32_t>(mesh.vertices().size());
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (const auto& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(angle), s = std::sin(angle);
      mesh.AddVertex({{p.radius * c, p.y, p.radius * s},
                      glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                      {static_cast<float>(j) / static_cast<float>(segments), p.v},
                      glm::vec4(1.0f)});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = base + static_cast<uint32_t>(i) * stride + j;
      const uint32_t b = a + stride, c = a + stride + 1, d = a + 1;
      if (profile[i].radius > 0.0f) mesh.AddTriangle(a, c, d);
      if (profile[i + 1].radius > 0.0f) mesh.AddTriangle(a, b, c);
    }
  }
}

// A flat disc at height y facing up (+y) or down (-y).
void Disc(Mesh& mesh, float radius, float y, bool up, int segments) {
  const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const uint32_t center = mesh.AddVertex({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}, glm::vec4(1.0f)});
  for (int j = 0; j <= segments; ++j) {
    const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    const float c = std::cos(angle), s = std::sin(angle);
    mesh.AddVertex(
        {{radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, glm::vec4(1.0f)});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    const uint32_t p = center + 1 + j, q = p + 1;
    if (up)
      mesh.AddTriangle(center, q, p);
    else
      mesh.AddTriangle(center, p, q);
  }
}

// A quarter circle of profile points from the angle `from` to `to` (radians, 0 = equator) around
// a centre at height y.
void Arc(std::vector<ProfilePoint>& out, float radius, float y, float from, float to, int steps, float vFrom,
         float vTo) {
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float phi = from + (to - from) * t;
    const float c = std::cos(phi), s = std::sin(phi);
    // cos(+-pi/2) is not exactly 0; a pole must close with a zero radius.
    const float r = std::abs(std::abs(phi) - glm::half_pi<float>()) < 1e-6f ? 0.0f : radius * c;
    out.push_back({r, y + radius * s, {c, s}, vFrom + (vTo - vFrom) * t});
  }
}

}  // namespace

Mesh MeshLibrary::Box(const glm::vec3& size) {
  Mesh mesh("Box");
  const glm::vec3 half = size * 0.5f;
  const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& n : normals) {
    const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::cross(n, v);
    const glm::vec3 corners[] = {n - u - v, n - u + v, n + u + v, n + u - v};
    const glm::vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const auto first = static_cast<uint32_t>(mesh.vertices().size());
    for (int k = 0; k < 4; ++k) mesh.AddVertex({corners[k] * half, n, uvs[k], glm::vec4(1.0f)});
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
  }
  return mesh;
}

Mesh MeshLibrary::Sphere(float radius, int segments, int rings) {
  Mesh mesh("Sphere");
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  Arc(profile, radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), rings, 0.0f, 1.0f);
  Revolve(mesh, profile, segments);
  return mesh;
}

Mesh MeshLibrary::Capsule(float radius, float height, int segments, int capRings) {
  Mesh mesh("Capsule");
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, 2.0f * radius);
  const float centre = height * 0.5f - radius;  // height of each hemisphere's centre
  const float capV = radius / height;
  std::vector<ProfilePoint> profile;
  Arc(profile, radius, -centre, -glm::half_pi<float>(), 0.0f, capRings, 0.0f, capV);
  Arc(profile, radius, centre, 0.0f, glm::half_pi<float>(), capRings, 1.0f - capV, 1.0f);
  Revolve(mesh, profile, segments);
  return mesh;
}

Mesh MeshLibrary::Cylinder(float radius, float height, int segments) {
  Mesh mesh("Cylinder");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Revolve(mesh, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
  Disc(mesh, radius, h, true, segments);
  Disc(mesh, radius, -h, false, segments);
  return mesh;
}

Mesh MeshLibrary::Cone(float radius, float height, int segments) {
  Mesh mesh("Cone");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
  Revolve(mesh, {{radius, -h, slant, 0.0f}, {0.0f, h, slant, 1.0f}}, segments);
  Disc(mesh, radius, -h, false, segments);
  return mesh;
}

Mesh MeshLibrary::Plane(float width, float depth, int subdivisions) {
  Mesh mesh("Plane");
  const int n = std::max(subdivisions, 1);
  for (int i = 0; i <= n; ++i) {
    for (int k = 0; k <= n; ++k) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float v = static_cast<float>(k) / static_cast<float>(n);
      mesh.AddVertex({{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}, glm::vec4(1.0f)});
    }
  }
  const auto stride = static_cast<uint32_t>(n + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
    for (uint32_t k = 0; k < static_cast<uint32_t>(n); ++k) {
      const uint32_t a = i * stride + k;
      mesh.AddQuad(a, a + 1, a + stride + 1, a + stride);
    }
  return mesh;
}

Mesh MeshLibrary::Quad(float width, float height) {
  Mesh mesh("Quad");
  const glm::vec3 n(0, 0, -1);
  const float w = width * 0.5f, h = height * 0.5f;
  mesh.AddVertex({{-w, -h, 0}, n, {0, 0}, glm::vec4(1.0f)});
  mesh.AddVertex({{-w, h, 0}, n, {0, 1}, glm::vec4(1.0f)});
  mesh.AddVertex({{w, h, 0}, n, {1, 1}, glm::vec4(1.0f)});
  mesh.AddVertex({{w, -h, 0}, n, {1, 0}, glm::vec4(1.0f)});
  mesh.AddQuad(0, 1, 2, 3);
  return mesh;
}

}  // namespace engine

namespace engine {

namespace {

// The outward normal, in the profile's (outwards, up) plane, of a profile running bottom to top
// along this direction.
glm::vec2 OutwardOf(const glm::vec2& along) {
  const glm::vec2 n(along.y, -along.x);
  return glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec2(1.0f, 0.0f);
}

// Grid lines across one side of a rounded box: from -half to half, closer together over the
// rounded bands so each band step turns the surface by the same angle.
std::vector<float> RoundedLines(float half, float radius, int bands) {
  const float inner = half - radius;
  std::vector<float> lines;
  for (int k = bands; k >= 0; --k)
    lines.push_back(-(inner + radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / bands)));
  for (int k = 0; k <= bands; ++k)
    lines.push_back(inner + radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / bands));
  // A side all rounded (radius = half) has no flat middle: its two middle lines are one.
  lines.erase(std::unique(lines.begin(), lines.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
              lines.end());
  return lines;
}

}  // namespace

Mesh MeshLibrary::RoundedBox(const glm::vec3& size, float radius, int bands) {
  Mesh mesh("RoundedBox");
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-4f));
  radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
  bands = std::max(bands, 1);
  const glm::vec3 inner = half - radius;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const std::vector<float> us = RoundedLines(half[u], radius, bands), vs = RoundedLines(half[v], radius, bands);
    for (float side : {1.0f, -1.0f}) {
      const auto first = static_cast<uint32_t>(mesh.vertices().size());
      for (size_t i = 0; i < us.size(); ++i)
        for (size_t j = 0; j < vs.size(); ++j) {
          glm::vec3 onBox(0.0f);
          onBox[axis] = side * half[axis];
          onBox[u] = us[i];
          onBox[v] = vs[j];
          const glm::vec3 core = glm::clamp(onBox, -inner, inner);
          const glm::vec3 n = glm::normalize(onBox - core);
          const glm::vec2 uv((us[i] / half[u] + 1.0f) * 0.5f, (vs[j] / half[v] + 1.0f) * 0.5f);
          mesh.AddVertex({core + radius * n, n, uv, glm::vec4(1.0f)});
        }
      const auto stride = static_cast<uint32_t>(vs.size());
      for (uint32_t i = 0; i + 1 < us.size(); ++i)
        for (uint32_t j = 0; j + 1 < stride; ++j) {
          const uint32_t a = first + i * stride + j, b = a + 1, c = a + stride + 1, d = a + stride;
          // u x v points along +axis, so on the + side the quad winds a, d, c, b.
          if (side > 0.0f)
            mesh.AddQuad(a, d, c, b);
          else
            mesh.AddQuad(a, b, c, d);
        }
    }
  }
  return mesh;
}

Mesh MeshLibrary::Lathe(const std::vector<glm::vec2>& profile, int segments) {
  Mesh mesh("Lathe");
  segments = std::max(segments, 3);
  if (profile.size() < 2) return mesh;
  std::vector<ProfilePoint> rings;
  float length = 0.0f;
  std::vector<float> at(profile.size(), 0.0f);
  for (size_t i = 1; i < profile.size(); ++i) at[i] = length += glm::distance(profile[i], profile[i - 1]);
  for (size_t i = 0; i < profile.size(); ++i) {
    const glm::vec2 p = profile[i];
    const bool sameAsLast = i > 0 && profile[i - 1] == p, sameAsNext = i + 1 < profile.size() && profile[i + 1] == p;
    // A repeated point belongs to the side it opens: the rings before it, or after it.
    const glm::vec2 before = i > 0 && !sameAsLast ? profile[i - 1] : p;
    const glm::vec2 after = i + 1 < profile.size() && !sameAsNext ? profile[i + 1] : p;
    const glm::vec2 n = OutwardOf(after - before);
    rings.push_back({std::max(p.x, 0.0f), p.y, n, length > 0.0f ? at[i] / length : 0.0f});
  }
  // The zero-width step of a sharp edge leaves collapsed triangles, dropped here.
  Revolve(mesh, rings, segments);
  auto& idx = mesh.indices();
  std::vector<uint32_t> kept;
  kept.reserve(idx.size());
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec3 a = mesh.vertices()[idx[i]].position, b = mesh.vertices()[idx[i + 1]].position,
                    c = mesh.vertices()[idx[i + 2]].position;
    if (glm::length(glm::cross(b - a, c - a)) > 1e-10f) kept.insert(kept.end(), {idx[i], idx[i + 1], idx[i + 2]});
  }
  idx = std::move(kept);
  if (rings.front().radius > 0.0f) Disc(mesh, rings.front().radius, rings.front().y, false, segments);
  if (rings.back().radius > 0.0f) Disc(mesh, rings.back().radius, rings.back().y, true, segments);
  return mesh;
}

}  // namespace engine
