#include "content/CharacterMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/MathUtil.h"
#include "engine/render/MeshLibrary.h"

namespace {

glm::vec3 Mirrored(const glm::vec3& p) { return {-p.x, p.y, p.z}; }
// Mirroring across x turns the angles about y and z the other way.
glm::vec3 MirroredAngles(const glm::vec3& euler) { return {euler.x, -euler.y, -euler.z}; }

// A tapered capsule standing on the y axis: a ball of r0 at the bottom, one of r1 at height
// length, and the cone that touches both.
std::vector<glm::vec2> TaperedProfile(float length, float r0, float r1, int capSteps) {
  // The cone touches both balls where the surface leans by this angle from upright.
  const float lean = std::asin(std::clamp((r0 - r1) / std::max(length, 1e-4f), -0.95f, 0.95f));
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= capSteps; ++i) {
    const float a = -glm::half_pi<float>() + (glm::half_pi<float>() + lean) * static_cast<float>(i) / capSteps;
    profile.push_back({i == 0 ? 0.0f : r0 * std::cos(a), r0 * std::sin(a)});
  }
  for (int i = 0; i <= capSteps; ++i) {
    const float a = lean + (glm::half_pi<float>() - lean) * static_cast<float>(i) / capSteps;
    profile.push_back({i == capSteps ? 0.0f : r1 * std::cos(a), length + r1 * std::sin(a)});
  }
  return profile;
}

// The profile with `steps` points to each stretch, on a smooth curve through the given points
// (Catmull-Rom); a point given twice stays a sharp edge.
std::vector<glm::vec2> Smoothed(const std::vector<glm::vec2>& profile, int steps) {
  if (profile.size() < 3 || steps < 2) return profile;
  const auto at = [&](size_t i) { return profile[std::min(i, profile.size() - 1)]; };
  std::vector<glm::vec2> out;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const glm::vec2 p1 = profile[i], p2 = profile[i + 1];
    out.push_back(p1);
    if (p1 == p2) continue;
    const glm::vec2 p0 = i > 0 && profile[i - 1] != p1 ? profile[i - 1] : p1;
    const glm::vec2 p3 = at(i + 2) != p2 ? at(i + 2) : p2;
    for (int k = 1; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps), t2 = t * t, t3 = t2 * t;
      const glm::vec2 q = 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
      out.push_back({std::max(q.x, 0.0f), q.y});
    }
  }
  out.push_back(profile.back());
  return out;
}

// How many segments and steps each kind of shape gets at one detail.
struct Fineness {
  int huge, large, medium, small;  // segments round a part over 55 cm across, 30 cm, 12 cm, and smaller
  int ballRings;             // a ball's rings at the least
  int ballRingsPer8;         // a ball's rings for every eight segments
  int pillRings;             // rings round each end of a pill at the most
  int limbCap;               // steps round a limb's rounded joints
  int profileSteps;          // points to each stretch of a turned profile
  int boxBands;              // steps round a rounded box's edges
  float sharpBelow;          // boxes thinner than this (metres) keep sharp edges
  float roundFrom;           // and so do boxes smaller than this across
  float cardBelow;           // parts smaller than this (metres across) are a flat card facing out
};

// A close-up figure is smooth; a racer in the race stands at most a few hundred pixels tall near
// the camera, and about a hundred beyond the far distance, where six sides read as round.
constexpr Fineness kCloseUp{28, 28, 18, 10, 4, 5, 8, 4, 3, 2, 0.05f, 0.12f, 0.0f};
constexpr Fineness kNear{12, 12, 8, 4, 3, 4, 2, 2, 2, 1, 0.1f, 0.3f, 0.0f};
constexpr Fineness kFar{12, 8, 4, 4, 2, 4, 1, 1, 1, 1, 1.0f, 1.0f, 0.065f};

// The face of a part's box that looks away from the figure's upright axis: a distant eye or
// button shows a pixel or two, all a card can give and at a quarter of a ball's triangles.
engine::Mesh Card(const glm::vec3& box, const glm::vec3& at, const glm::quat& turn) {
  glm::vec3 out(at.x, 0.0f, at.z);
  out = glm::dot(out, out) > 1e-4f ? glm::normalize(out) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 local = glm::inverse(turn) * out;
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (std::abs(local[k]) > std::abs(local[axis])) axis = k;
  glm::vec3 facing(0.0f);
  facing[axis] = local[axis] > 0.0f ? 1.0f : -1.0f;
  const engine::Mesh whole = engine::MeshLibrary::Box(box);
  engine::Mesh card("Card");
  const auto& v = whole.vertices();
  for (size_t i = 0; i + 3 < v.size(); i += 4) {
    if (glm::dot(v[i].normal, facing) < 0.5f) continue;
    for (size_t k = 0; k < 4; ++k) card.AddVertex(v[i + k]);
    card.AddQuad(0, 1, 2, 3);
  }
  return card;
}

const Fineness& FinenessOf(CharacterDetail detail) {
  return detail == CharacterDetail::Far ? kFar : detail == CharacterDetail::Near ? kNear : kCloseUp;
}

}  // namespace

int CharacterMeshBuilder::Segments(float across) const {
  // A smooth large part, a coarse small one: a 5 cm eye needs no more than a few segments.
  const Fineness& f = FinenessOf(detail_);
  return across >= 0.55f ? f.huge : across >= 0.3f ? f.large : across >= 0.12f ? f.medium : f.small;
}

engine::Mesh CharacterMeshBuilder::PartMesh(CharacterPart part, const glm::vec3& scale) const {
  using engine::MeshLibrary;
  const float across = std::max({scale.x, scale.y * (part == CharacterPart::Pill ? 2.0f : 1.0f), scale.z});
  const int segments = Segments(across);
  const Fineness& f = FinenessOf(detail_);
  switch (part) {
    case CharacterPart::Ball:
      return MeshLibrary::Sphere(0.5f, segments, std::max(f.ballRings, segments * f.ballRingsPer8 / 8));
    case CharacterPart::Cube: {
      // Rounded at the part's real size, so stretching keeps the corners round; thin plates and
      // small blocks keep sharp edges, which no one could see.
      const float smallest = std::min({scale.x, scale.y, scale.z});
      if (smallest < f.sharpBelow || across < f.roundFrom) return MeshLibrary::Box(scale);
      return MeshLibrary::RoundedBox(scale, std::min(0.3f * smallest, 0.06f), f.boxBands);
    }
    case CharacterPart::Tube:
      return MeshLibrary::Cylinder(0.5f, 1.0f, segments);
    case CharacterPart::Spike:
      return MeshLibrary::Cone(0.5f, 1.0f, segments);
    case CharacterPart::Pill:
      return MeshLibrary::Capsule(0.5f, 2.0f, segments, std::min(f.pillRings, std::max(3, segments / 4)));
  }
  return MeshLibrary::Box();
}

CharacterMeshBuilder& CharacterMeshBuilder::Add(CharacterPart part, const glm::vec3& at, const glm::vec4& color,
                                                const glm::vec3& scale, const glm::vec3& euler) {
  const float across = std::max({scale.x, scale.y * (part == CharacterPart::Pill ? 2.0f : 1.0f), scale.z});
  // A plate a couple of centimetres thick on a racer's front (a zip, a number) is a card too.
  const bool plate = part == CharacterPart::Cube && std::min({scale.x, scale.y, scale.z}) < 0.5f * FinenessOf(detail_).cardBelow;
  if (across < FinenessOf(detail_).cardBelow || plate) {
    const glm::vec3 box(1.0f, part == CharacterPart::Pill ? 2.0f : 1.0f, 1.0f);
    return Add(Card(box, at, engine::QuatFromEuler(euler)), at, color, scale, euler);
  }
  // A rounded box is built at its size; the other shapes are stretched from 1 m.
  if (part == CharacterPart::Cube) return Add(PartMesh(part, scale), at, color, glm::vec3(1.0f), euler);
  return Add(PartMesh(part, scale), at, color, scale, euler);
}

CharacterMeshBuilder& CharacterMeshBuilder::AddPair(CharacterPart part, const glm::vec3& at, const glm::vec4& color,
                                                    const glm::vec3& scale, const glm::vec3& euler) {
  Add(part, at, color, scale, euler);
  return Add(part, Mirrored(at), color, scale, MirroredAngles(euler));
}

CharacterMeshBuilder& CharacterMeshBuilder::AddPair(const engine::Mesh& part, const glm::vec3& at,
                                                    const glm::vec4& color, const glm::vec3& scale,
                                                    const glm::vec3& euler) {
  Add(part, at, color, scale, euler);
  return Add(part, Mirrored(at), color, scale, MirroredAngles(euler));
}

CharacterMeshBuilder& CharacterMeshBuilder::Limb(const glm::vec3& from, const glm::vec3& to, float fromRadius,
                                                 float toRadius, const glm::vec4& color) {
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  const int around = Segments(2.0f * std::max(fromRadius, toRadius));
  // In a race a limb as thin as a twig or a stripe is a three-sided stick.
  const float thickest = std::max(fromRadius, toRadius);
  const int segments = detail_ != CharacterDetail::CloseUp && thickest < 0.02f ? 3
                       : detail_ == CharacterDetail::Far                      ? around
                                                                              : around * 3 / 4 + 2;
  const int capSteps = FinenessOf(detail_).limbCap;
  const engine::Mesh limb =
      engine::MeshLibrary::Lathe(TaperedProfile(length, fromRadius, toRadius, capSteps), segments);
  // Stand the limb's axis along the bone.
  const glm::quat turn =
      length > 1e-5f ? glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), along / length) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  Place(limb, glm::translate(glm::mat4(1.0f), from) * glm::mat4_cast(turn), color);
  return *this;
}

CharacterMeshBuilder& CharacterMeshBuilder::LimbPair(const glm::vec3& from, const glm::vec3& to, float fromRadius,
                                                     float toRadius, const glm::vec4& color) {
  Limb(from, to, fromRadius, toRadius, color);
  return Limb(Mirrored(from), Mirrored(to), fromRadius, toRadius, color);
}

CharacterMeshBuilder& CharacterMeshBuilder::Turned(const std::vector<glm::vec2>& profile, const glm::vec3& at,
                                                   const glm::vec4& color, const glm::vec3& scale,
                                                   const glm::vec3& euler) {
  float widest = 0.0f;
  for (const glm::vec2& p : profile) widest = std::max(widest, p.x);
  const int segments = Segments(2.0f * widest * std::max(scale.x, scale.z));
  const int steps = FinenessOf(detail_).profileSteps;
  return Add(engine::MeshLibrary::Lathe(Smoothed(profile, steps), segments), at, color, scale, euler);
}

CharacterMeshBuilder& CharacterMeshBuilder::Add(const engine::Mesh& part, const glm::vec3& at,
                                                    const glm::vec4& color, const glm::vec3& scale,
                                                    const glm::vec3& euler) {
  Place(part,
        glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::QuatFromEuler(euler)) *
            glm::scale(glm::mat4(1.0f), scale),
        color);
  return *this;
}

void CharacterMeshBuilder::Place(const engine::Mesh& part, const glm::mat4& placement, const glm::vec4& color) {
  const glm::mat3 normals = glm::inverseTranspose(glm::mat3(placement));
  const uint32_t base = static_cast<uint32_t>(mesh_.vertices().size());
  for (engine::Vertex v : part.vertices()) {
    v.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normals * v.normal;
    v.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : v.normal;
    v.color = color;
    mesh_.AddVertex(v);
  }
  const auto& indices = part.indices();
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    mesh_.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
}
