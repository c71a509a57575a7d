#pragma once

#include "engine/core/Component.h"

/// Where a racer's walker reads its steering from: two axes and a jump flag.
class CharacterInput : public engine::Behaviour {
public:
  /// Sideways input, -1 (left) to 1 (right).
  virtual float GetHorizontalMovementInput() const = 0;
  /// Forward input, -1 (back) to 1 (forward).
  virtual float GetVerticalMovementInput() const = 0;
  /// Whether the jump key is held.
  virtual bool IsJumpKeyPressed() const = 0;
};
