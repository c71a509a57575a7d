#pragma once

#include "src/tools/ParticleEndWatcher.h"

namespace Oxwelle::Tools {

/// Gives its object (or its parent's) back to the pool once the particle effect on it has finished.
class AutoDespawnParticle : public ParticleEndWatcher {
protected:
  void OnFinished(engine::GameObject& target) override;
};

}  // namespace Oxwelle::Tools
