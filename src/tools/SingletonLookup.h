#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Oxwelle::Tools {

/// What every singleton's Instance(engine) does: the registered copy, else the first active one
/// in the loaded scenes (which is then registered), else a new empty object holding a new T.
template <typename T>
T* FindOrCreateInstance(engine::Ref<T>& slot, engine::Engine& engine) {
  if (T* live = slot.Get()) return live;
  slot = engine.FindObjectOfType<T>();
  if (!slot) slot = &engine.CreateGameObject().template AddComponent<T>();
  return slot.Get();
}

}  // namespace Oxwelle::Tools
