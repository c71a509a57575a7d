#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"

namespace Oxwelle::Tools {

/// Watches the particle effect on its object and, once it has finished (nothing emits and no
/// particle of it or its child effects is left), hands the object, or its parent's, to OnFinished.
class ParticleEndWatcher : public engine::MonoBehaviour {
public:
  engine::Ref<engine::ParticleSystem> ps;  ///< the effect on this object, found at start
  bool isGotParrent = false;               ///< act on the parent's object instead of this one

  void Start() override;
  void Update() override;

protected:
  /// What to do with the finished effect's object.
  virtual void OnFinished(engine::GameObject& target) = 0;
};

}  // namespace Oxwelle::Tools
