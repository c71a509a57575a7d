#pragma once

#include <glm/glm.hpp>

#include "content/CharacterMeshBuilder.h"
#include "engine/render/MeshLibrary.h"

/// The colours the characters share, the body parts several of them are built from, and
/// unit-sized shapes at a fixed, modest number of segments for the props and the doll.
namespace character_parts {

using P = CharacterPart;

inline const engine::Mesh& Ball() {  // 1 m across
  static const engine::Mesh mesh = engine::MeshLibrary::Sphere(0.5f, 16, 10);
  return mesh;
}
inline const engine::Mesh& Cube() {  // 1 m cube
  static const engine::Mesh mesh = engine::MeshLibrary::Box(glm::vec3(1.0f));
  return mesh;
}
inline const engine::Mesh& Tube() {  // 1 m across, 1 m tall
  static const engine::Mesh mesh = engine::MeshLibrary::Cylinder(0.5f, 1.0f, 14);
  return mesh;
}
inline const engine::Mesh& Spike() {  // 1 m across, 1 m tall, apex up
  static const engine::Mesh mesh = engine::MeshLibrary::Cone(0.5f, 1.0f, 14);
  return mesh;
}

inline constexpr glm::vec4 kSkin{0.96f, 0.78f, 0.64f, 1.0f};
inline constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
inline constexpr glm::vec4 kBlack{0.07f, 0.07f, 0.08f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.5f, 0.08f, 1.0f};
inline constexpr glm::vec4 kRed{0.85f, 0.1f, 0.1f, 1.0f};
inline constexpr glm::vec4 kPupil{0.16f, 0.1f, 0.06f, 1.0f};  // dark brown: apart from black hair and masks
inline constexpr glm::vec4 kBrow{0.3f, 0.18f, 0.1f, 1.0f};
inline constexpr glm::vec4 kMouth{0.78f, 0.3f, 0.3f, 1.0f};

/// Two legs from the hips to the ground, bent a little at the knee, with shoes. Hip is the
/// height of the hip joints, width the thigh's thickness.
inline void Legs(CharacterMeshBuilder& b, const glm::vec4& trousers, const glm::vec4& shoes, float hip = 0.75f,
                 float width = 0.22f) {
  const float x = 0.14f, knee = hip * 0.52f;
  b.LimbPair({x, hip, 0.0f}, {x, knee, 0.035f}, width * 0.5f, width * 0.42f, trousers);
  b.LimbPair({x, knee, 0.035f}, {x, 0.14f, -0.01f}, width * 0.42f, width * 0.34f, trousers);
  b.AddPair(P::Cube, {x, 0.055f, 0.05f}, shoes, {width + 0.04f, 0.11f, width + 0.16f});
}
/// Two arms from round shoulders, bent a little at the elbows, hands a little forward.
inline void Arms(CharacterMeshBuilder& b, const glm::vec4& sleeves, const glm::vec4& hands, float shoulder = 1.35f,
                 float spread = 0.36f) {
  const glm::vec3 top{spread, shoulder - 0.04f, 0.0f}, elbow{spread + 0.045f, shoulder - 0.34f, -0.03f},
      wrist{spread + 0.06f, shoulder - 0.6f, 0.03f};
  b.AddPair(P::Ball, {spread - 0.02f, shoulder - 0.02f, 0.0f}, sleeves, glm::vec3(0.19f));
  b.LimbPair(top, elbow, 0.08f, 0.066f, sleeves);
  b.LimbPair(elbow, wrist, 0.066f, 0.056f, sleeves);
  b.AddPair(P::Ball, wrist + glm::vec3(0.005f, -0.06f, 0.0f), hands, {0.12f, 0.14f, 0.12f});
}

/// What a face is made of, for Face.
struct FaceLook {
  glm::vec4 brows = kBrow;
  glm::vec4 mouth = kMouth;
  glm::vec4 nose = kSkin;
  bool hasNose = true;
  bool hasMouth = true;
};

/// A face on the front (+z) of a round head of this centre and radius: eyes with whites, pupils
/// and a shine, brows, a nose and a smile.
inline void Face(CharacterMeshBuilder& b, const glm::vec3& head, float radius, const FaceLook& look = {}) {
  const float r = radius;
  const glm::vec3 front = head + glm::vec3(0.0f, 0.0f, r * 0.86f);
  b.AddPair(P::Ball, front + glm::vec3(r * 0.36f, r * 0.1f, 0.0f), kWhite, {r * 0.34f, r * 0.42f, r * 0.2f});
  b.AddPair(P::Ball, front + glm::vec3(r * 0.35f, r * 0.06f, r * 0.08f), kPupil, {r * 0.2f, r * 0.26f, r * 0.12f});
  b.AddPair(P::Ball, front + glm::vec3(r * 0.4f, r * 0.14f, r * 0.13f), kWhite, glm::vec3(r * 0.07f));
  b.AddPair(P::Pill, front + glm::vec3(r * 0.36f, r * 0.42f, -r * 0.02f), look.brows, {r * 0.1f, r * 0.15f, r * 0.08f},
            {0.0f, 0.0f, 78.0f});
  if (look.hasNose) b.Add(P::Ball, front + glm::vec3(0.0f, -r * 0.12f, r * 0.1f), look.nose, {r * 0.2f, r * 0.18f, r * 0.2f});
  if (look.hasMouth)
    b.Add(P::Pill, front + glm::vec3(0.0f, -r * 0.4f, -r * 0.06f), look.mouth, {r * 0.1f, r * 0.17f, r * 0.1f},
          {0.0f, 0.0f, 90.0f});
}

}  // namespace character_parts
