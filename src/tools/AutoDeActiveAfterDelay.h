#pragma once

#include "src/tools/AutoDespawnAfterSeconds.h"

namespace Oxwelle::Tools {

/// Gives its object back to the pool a fixed time after each activation: the same behaviour as
/// AutoDespawnAfterSeconds under the other name that templates use.
class AutoDeActiveAfterDelay : public AutoDespawnAfterSeconds {};

}  // namespace Oxwelle::Tools
