#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"

namespace Oxwelle::Tools {

/// Gives its object (or its parent's) back to the pool once the particle effect on it has finished:
/// nothing emits and no particle of it or its child effects is left.
class AutoDespawnParticle : public engine::MonoBehaviour {
public:
  engine::Ref<engine::ParticleSystem> ps;  ///< the effect on this object, found at start
  bool isGotParrent = false;               ///< act on the parent's object instead of this one

  void Start() override;
  void Update() override;
};

}  // namespace Oxwelle::Tools
