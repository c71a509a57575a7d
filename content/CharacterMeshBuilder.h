#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

/// Builds one character's mesh from the basic shapes: each part is placed, turned, stretched and
/// coloured (through its vertex colours), then merged, so the whole character is one mesh that one
/// material can dress, in the normal look or the locked one.
class CharacterMeshBuilder {
public:
  explicit CharacterMeshBuilder(std::string name) : mesh_(std::move(name)) {}

  /// Adds a copy of a part: stretched by scale, turned by Euler angles in degrees, centred at a
  /// point of the character's space (metres, feet at y = 0, facing +z), coloured RGBA 0..1.
  CharacterMeshBuilder& Add(const engine::Mesh& part, const glm::vec3& at, const glm::vec4& color,
                            const glm::vec3& scale = glm::vec3(1.0f),
                            const glm::vec3& euler = glm::vec3(0.0f));
  /// The same part on both sides: at and its mirror image across x = 0 (the angles mirrored too).
  CharacterMeshBuilder& AddPair(const engine::Mesh& part, const glm::vec3& at, const glm::vec4& color,
                                const glm::vec3& scale = glm::vec3(1.0f),
                                const glm::vec3& euler = glm::vec3(0.0f));
  /// The merged mesh.
  engine::Mesh Build() && { return std::move(mesh_); }

private:
  engine::Mesh mesh_;
};
