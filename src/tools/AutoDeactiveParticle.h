#pragma once

#include "src/tools/ParticleEndWatcher.h"

namespace Oxwelle::Tools {

/// Switches its object (or its parent's) off once the particle effect on it has finished; the
/// object is not given back to a pool.
class AutoDeactiveParticle : public ParticleEndWatcher {
protected:
  void OnFinished(engine::GameObject& target) override;
};

}  // namespace Oxwelle::Tools
