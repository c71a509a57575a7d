#pragma once

#include <cstdint>

/// The movement state of a racer's walker.
enum class ControllerState : int32_t {
  Grounded = 0,  ///< on walkable ground
  Sliding = 1,   ///< on ground too steep to walk
  Falling = 2,   ///< in the air, going down or not moving up
  Rising = 3,    ///< in the air, going up after a jump or a push
  Jumping = 4,   ///< pushing upwards while the jump key is held (at most the jump duration)
  Death = 5,     ///< dead; only a rebirth sets another state
};
