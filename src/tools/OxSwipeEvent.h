#pragma once

#include <glm/glm.hpp>

#include "src/tools/OxPossibleSwipeDirections.h"

namespace Oxwelle::Tools {

/// One swipe gesture on a screen area.
struct OxSwipeEvent {
  OxSwipeEvent(OxPossibleSwipeDirections direction, float angle, float length, glm::vec2 origin,
               glm::vec2 destination)
      : SwipeDirection(direction),
        SwipeAngle(angle),
        SwipeLength(length),
        SwipeOrigin(origin),
        SwipeDestination(destination) {}

  OxPossibleSwipeDirections SwipeDirection;
  float SwipeAngle;            ///< counter-clockwise from the positive x axis, degrees in [0, 360)
  float SwipeLength;           ///< screen pixels
  glm::vec2 SwipeOrigin;       ///< where the finger went down, screen pixels
  glm::vec2 SwipeDestination;  ///< where it was released, screen pixels
};

}  // namespace Oxwelle::Tools
