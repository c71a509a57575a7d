#include "src/tools/AutoDeactiveParticle.h"

#include "engine/core/GameObject.h"
#include "src/tools/SmartPool.h"

namespace Oxwelle::Tools {

void AutoDeactiveParticle::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void AutoDeactiveParticle::Update() {
  if (!ps || ps->IsAlive(true)) return;
  engine::Transform* parent = transform().parent();
  // With no parent to act on, the object itself is the sensible one.
  engine::GameObject* target = isGotParrent && parent ? &parent->gameObject() : &gameObject();
  target->SetActive(false);
}

}  // namespace Oxwelle::Tools
