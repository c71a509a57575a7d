/*
 * Links components to their object and engine: the transform comes from the owning object, and a
 * real change of the enabled flag is reported to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The engine reads the flag to choose between OnEnable and OnDisable, so it is stored first.
  GetEngine().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

}  // namespace engine
