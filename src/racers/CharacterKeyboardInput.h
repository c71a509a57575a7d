#pragma once

#include <string>

#include <glm/glm.hpp>

#include "src/racers/CharacterInput.h"

/// The input source of every racer, the player's included: the racer's controller writes the
/// direction and the jump flag, and the walker reads them back. The axis names, the jump key and the
/// two flags below describe the source and do not change what it reports.
class CharacterKeyboardInput : public CharacterInput {
public:
  /// direction.x.
  float GetHorizontalMovementInput() const override { return direction.x; }
  /// direction.y.
  float GetVerticalMovementInput() const override { return direction.y; }
  /// isJump.
  bool IsJumpKeyPressed() const override { return isJump; }

  std::string horizontalInputAxis = "Horizontal";
  std::string verticalInputAxis = "Vertical";
  std::string jumpKey = "space";
  glm::vec2 direction{0.0f};  ///< x sideways, y forward, each -1 to 1
  bool isJump = false;        ///< the jump key is held
  bool useRawInput = true;
  bool isNPC = false;  ///< driven by a computer racer
};
