#pragma once

#include <glm/glm.hpp>

#include "content/CharacterMeshBuilder.h"
#include "engine/render/MeshLibrary.h"

/// Unit-sized basic shapes and the colours the characters share, for the shape builders.
namespace character_parts {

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
inline const engine::Mesh& Pill() {  // 1 m across, 2 m tall
  static const engine::Mesh mesh = engine::MeshLibrary::Capsule(0.5f, 2.0f, 14, 5);
  return mesh;
}

inline constexpr glm::vec4 kSkin{0.96f, 0.78f, 0.64f, 1.0f};
inline constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
inline constexpr glm::vec4 kBlack{0.07f, 0.07f, 0.08f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.5f, 0.08f, 1.0f};
inline constexpr glm::vec4 kRed{0.85f, 0.1f, 0.1f, 1.0f};

/// Two legs from the ground to the hips, with shoes.
inline void Legs(CharacterMeshBuilder& b, const glm::vec4& trousers, const glm::vec4& shoes,
                 float hip = 0.75f, float width = 0.22f) {
  b.AddPair(Tube(), {0.14f, hip * 0.5f + 0.05f, 0.0f}, trousers, {width, hip - 0.1f, width});
  b.AddPair(Cube(), {0.14f, 0.05f, 0.05f}, shoes, {width + 0.04f, 0.1f, width + 0.14f});
}
/// Two arms hanging at the sides from the shoulders.
inline void Arms(CharacterMeshBuilder& b, const glm::vec4& sleeves, const glm::vec4& hands,
                 float shoulder = 1.35f, float spread = 0.36f) {
  b.AddPair(Ball(), {spread - 0.02f, shoulder - 0.02f, 0.0f}, sleeves, glm::vec3(0.19f));  // rounded shoulder
  b.AddPair(Pill(), {spread, shoulder - 0.3f, 0.0f}, sleeves, {0.16f, 0.3f, 0.16f}, {0.0f, 0.0f, 8.0f});
  b.AddPair(Ball(), {spread + 0.05f, shoulder - 0.65f, 0.0f}, hands, glm::vec3(0.14f));
}
/// A face on the front (+z) of a round head of this centre and radius: two eyes with a shine,
/// and a small smile.
inline void Face(CharacterMeshBuilder& b, const glm::vec3& head, float radius) {
  const glm::vec3 front = head + glm::vec3(0.0f, 0.0f, radius * 0.9f);
  b.AddPair(Ball(), front + glm::vec3(radius * 0.36f, radius * 0.12f, 0.0f), kBlack,
            {radius * 0.22f, radius * 0.3f, radius * 0.14f});
  b.AddPair(Ball(), front + glm::vec3(radius * 0.41f, radius * 0.2f, radius * 0.05f), kWhite,
            glm::vec3(radius * 0.08f));
  b.Add(Ball(), front + glm::vec3(0.0f, -radius * 0.38f, -radius * 0.05f), kRed,
        {radius * 0.34f, radius * 0.1f, radius * 0.12f});
}

}  // namespace character_parts
