#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;

// Tweens of UI rectangles. Like the transform tweens they start from the value at the moment the
// tween begins, run on scaled time with OutQuad easing, carry the object's Transform as their id
// (so KillTweens(transform) ends them) and end silently once the rectangle is destroyed.

/// Animates sizeDelta to a size (a bar's width: (540, 61) is full), canvas units.
Tween TweenSize(RectTransform& rect, const glm::vec2& to, double duration);
/// Animates anchoredPosition (a panel sliding in), canvas units.
Tween TweenAnchorPos(RectTransform& rect, const glm::vec2& to, double duration);

}  // namespace engine
