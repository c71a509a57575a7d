#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

/// A textured quad at its object's position that always faces the camera (name tags, flashes).
/// Drawn unlit: blended, or with the opaque surfaces when its picture covers the whole quad
/// (then every sprite of one picture goes out in one call, however many there are).
class SpriteRenderer : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = SpriteRenderer;
  const std::type_info* RegistryKind() const override { return &typeid(SpriteRenderer); }

  /// The quad for a camera with these world axes, sized by `size` times the object's scale.
  Mesh BuildMesh(const glm::vec3& cameraRight, const glm::vec3& cameraUp) const;

  std::string sprite = "White";  ///< texture name (see Material::mainTexture)
  glm::vec4 color{1.0f};         ///< RGBA 0..1
  glm::vec2 size{1.0f};          ///< metres before the object's scale
  bool additive = false;         ///< adds its light instead of covering what is behind
  bool opaque = false;           ///< the picture has no see-through parts (a flag, say)
};

}  // namespace engine
