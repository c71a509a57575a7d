#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"

namespace Oxwelle::Tools {

/// Switches its object (or its parent's) off once the particle effect on it has finished: nothing
/// emits and no particle of it or its child effects is left. The object is not given back to a pool.
class AutoDeactiveParticle : public engine::MonoBehaviour {
public:
  engine::Ref<engine::ParticleSystem> ps;  ///< the effect on this object, found at start
  bool isGotParrent = false;               ///< act on the parent's object instead of this one

  void Start() override;
  void Update() override;
};

}  // namespace Oxwelle::Tools
