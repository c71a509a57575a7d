#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Oxwelle::Tools {

/// Gives its object back to the pool a fixed time after each activation. Deactivating the object stops the
/// wait, so a copy given back early is never given back again by a late timer.
class AutoDespawnAfterSeconds : public engine::MonoBehaviour {
public:
  float delay = 0.0f;  ///< seconds of game time (scaled)

  void OnEnable() override;

private:
  engine::Routine IEDespawn();
};

}  // namespace Oxwelle::Tools
