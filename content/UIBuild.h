#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// The building blocks the scenes lay their screens out with.
namespace ui_build {

/// A new child rectangle of this size whose pivot sits at position from the anchor point (a
/// fraction of the parent), canvas units.
engine::RectTransform& Box(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f));
/// A plain picture of one colour over the whole rectangle.
engine::Image& Fill(engine::RectTransform& rect, const glm::vec4& color);

}  // namespace ui_build
