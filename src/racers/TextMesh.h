#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

/// A line of text standing in the 3D course at its object's place, such as a racer's name over its
/// head. Plain data: headless runs keep it, the drawing back-end reads it.
class TextMesh : public engine::Behaviour {
public:
  std::string text;             ///< what the label shows
  glm::vec4 color{1.0f};        ///< RGBA 0..1
  float characterSize = 0.25f;  ///< height of a line in metres before the object's scale
};
