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
