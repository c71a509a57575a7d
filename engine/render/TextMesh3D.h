#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TextInfo.h"

namespace engine {

/// A line of text standing in the 3D scene at its object's place, always turned to face the
/// camera (a name over a racer's head). Plain data: headless runs keep it, the GL renderer draws
/// it after the scene with the UI's font atlas (TextMesh3DQuads), centred on the object, and
/// whatever of the scene stands in front of it (a wall, another racer) hides it.
class TextMesh3D : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = TextMesh3D;
  const std::type_info* RegistryKind() const override { return &typeid(TextMesh3D); }

  std::string text;                              ///< UTF-8; line feeds start new lines
  glm::vec4 color{1.0f};                         ///< RGBA 0..1
  float characterSize = 0.25f;                   ///< height of a line in metres before the object's scale
  std::string font;                              ///< font name in the FontLibrary; empty: its default font
  TextAnchor anchor = TextAnchor::MiddleCenter;  ///< the point of the text block at the object
};

}  // namespace engine
