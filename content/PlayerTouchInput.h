#pragma once

#include "engine/core/Component.h"

/// The player's controls in the race: holding a finger on the screen (or mouse button 0, or the up
/// arrow, "w" or the space bar on a desktop) runs straight ahead, lifting it stops. A second finger
/// going down, the right mouse button or "j" asks for a jump. Sits on the player's racer and
/// speaks to its controller.
class PlayerTouchInput : public engine::Behaviour {
public:
  void Update() override;

  /// Whether the run control is held in this frame.
  bool RunHeld() const;
  /// Whether a jump was asked for in this frame.
  bool JumpAsked() const;

private:
  bool running_ = false;
};
