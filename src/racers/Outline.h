#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"

/// The outline effect of a character model: a coloured edge drawn round every mesh of the model.
/// Changing the width or the colour passes it on to the model's mesh renderers at once.
class Outline : public engine::MonoBehaviour {
public:
  void Awake() override;

  /// Edge width in screen pixels; 0 hides it.
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float width);
  /// Edge colour, RGBA 0..1.
  const glm::vec4& OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(const glm::vec4& color);

private:
  void Apply();

  float outlineWidth_ = 0.0f;
  glm::vec4 outlineColor_{1.0f, 0.0f, 0.0f, 1.0f};
};
