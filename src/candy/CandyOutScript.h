#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"

/// One outer piece of the candy: when the needle reaches its break point it pops off, sliding to
/// its popped-off place and size.
class CandyOutScript : public engine::MonoBehaviour {
public:
  /// Pops the piece off: true when it popped now, false when it already had.
  bool DoBreak();

  glm::vec3 BreakPos{0.0f};    ///< local position after popping off, metres
  glm::vec3 BreakScale{1.0f};  ///< local scale after popping off
  bool isBreak = false;

  static constexpr double kBreakSeconds = 0.1;
};
