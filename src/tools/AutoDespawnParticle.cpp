#include "src/tools/AutoDespawnParticle.h"

#include "engine/core/GameObject.h"
#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void AutoDespawnParticle::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void AutoDespawnParticle::Update() {
  if (!ps || ps->IsAlive(true)) return;
  engine::Transform* parent = transform().parent();
  // With no parent to act on, the object itself is the sensible one.
  engine::GameObject* target = isGotParrent && parent ? &parent->gameObject() : &gameObject();
  SmartPool::Instance(GetEngine())->Despawn(target);
}

}  // namespace Oxwelle::Tools
