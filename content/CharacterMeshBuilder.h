#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

/// How finely a character is built. The close-up build is for one figure large on the screen (the
/// home's showcase and character panel, and the course's props); in a race, where a racer stands a
/// few hundred pixels tall at most, the near build dresses the racers next to the camera and the
/// far build (the same outline and colours at a few segments a part) the crowd beyond.
enum class CharacterDetail { CloseUp, Near, Far };

/// The basic shapes a character is put together from, each 1 m across before it is stretched.
enum class CharacterPart {
  Ball,   ///< a sphere
  Cube,   ///< a box with softly rounded edges
  Tube,   ///< a cylinder, 1 m tall
  Spike,  ///< a cone, 1 m tall, apex up
  Pill,   ///< a capsule, 2 m tall
};

/// Builds one character's mesh from the basic shapes: each part is placed, turned, stretched and
/// coloured (through its vertex colours), then merged, so the whole character is one mesh that one
/// material can dress, in the normal look or the locked one. Parts get as many segments as their
/// size on the character shows: large ones are smooth in the close-up build, small ones (an eye, a
/// button) stay coarse, and the race's builds keep every part at fewer segments.
class CharacterMeshBuilder {
public:
  explicit CharacterMeshBuilder(std::string name, CharacterDetail detail = CharacterDetail::CloseUp)
      : mesh_(std::move(name)), detail_(detail) {}

  CharacterDetail detail() const { return detail_; }

  /// Adds a part: stretched to scale (metres), turned by Euler angles in degrees, centred at a
  /// point of the character's space (metres, feet at y = 0, facing +z), coloured RGBA 0..1.
  CharacterMeshBuilder& Add(CharacterPart part, const glm::vec3& at, const glm::vec4& color,
                            const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = glm::vec3(0.0f));
  /// The same part on both sides: at and its mirror image across x = 0 (the angles mirrored too).
  CharacterMeshBuilder& AddPair(CharacterPart part, const glm::vec3& at, const glm::vec4& color,
                                const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = glm::vec3(0.0f));
  /// A rounded limb from one joint to the next, as thick as the two radii at its ends: its round
  /// ends are the joints (a knee, an elbow).
  CharacterMeshBuilder& Limb(const glm::vec3& from, const glm::vec3& to, float fromRadius, float toRadius,
                             const glm::vec4& color);
  /// The same limb on both sides of x = 0.
  CharacterMeshBuilder& LimbPair(const glm::vec3& from, const glm::vec3& to, float fromRadius, float toRadius,
                                 const glm::vec4& color);
  /// A shape turned about its upright axis from a profile of (distance from the axis, height)
  /// points in metres, bottom to top, then placed like a part.
  CharacterMeshBuilder& Turned(const std::vector<glm::vec2>& profile, const glm::vec3& at, const glm::vec4& color,
                               const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = glm::vec3(0.0f));

  /// A copy of a mesh placed like a part, at the mesh's own segments.
  CharacterMeshBuilder& Add(const engine::Mesh& part, const glm::vec3& at, const glm::vec4& color,
                            const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = glm::vec3(0.0f));
  /// The same mesh on both sides of x = 0.
  CharacterMeshBuilder& AddPair(const engine::Mesh& part, const glm::vec3& at, const glm::vec4& color,
                                const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = glm::vec3(0.0f));
  /// The merged mesh.
  engine::Mesh Build() && { return std::move(mesh_); }

private:
  void Place(const engine::Mesh& part, const glm::mat4& placement, const glm::vec4& color);
  engine::Mesh PartMesh(CharacterPart part, const glm::vec3& scale) const;
  /// Segments round a part of this size (metres across) at this build's detail.
  int Segments(float across) const;

  engine::Mesh mesh_;
  CharacterDetail detail_;
};
