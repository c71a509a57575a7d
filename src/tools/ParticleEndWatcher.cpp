#include "src/tools/ParticleEndWatcher.h"

#include "engine/core/GameObject.h"

namespace Oxwelle::Tools {

void ParticleEndWatcher::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void ParticleEndWatcher::Update() {
  if (!ps || ps->IsAlive(true)) return;
  engine::Transform* parent = transform().parent();
  // With no parent to act on, the object itself is the sensible one.
  OnFinished(isGotParrent && parent ? parent->gameObject() : gameObject());
}

}  // namespace Oxwelle::Tools
