#pragma once

namespace Oxwelle::Tools {

/// The four directions a swipe is sorted into.
enum class OxPossibleSwipeDirections { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Oxwelle::Tools
