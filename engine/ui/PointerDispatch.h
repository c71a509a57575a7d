#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Finds and calls pointer handlers on objects, for the EventSystem.
class PointerDispatch {
public:
  /// Whether a component takes events now: enabled (behaviours) on an active object.
  static bool Listening(const Component& component) {
    if (const auto* b = dynamic_cast<const Behaviour*>(&component)) return b->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
  }

  /// Whether the object has a listening handler of interface I.
  template <typename I>
  static bool Handles(const GameObject& object) {
    for (const auto& c : object.components())
      if (dynamic_cast<I*>(c.get()) && Listening(*c)) return true;
    return false;
  }

  /// The object itself or its nearest ancestor with a listening handler of I, or nullptr.
  template <typename I>
  static GameObject* HandlerOf(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
      if (Handles<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
  }

  /// Calls fn on every listening handler of I on the object; returns whether there was one.
  /// A handler that throws is logged and the others still run.
  template <typename I, typename F>
  static bool Execute(GameObject* object, const char* what, F&& fn) {
    if (!object) return false;
    std::vector<std::pair<Component*, I*>> targets;
    for (const auto& c : object->components())
      if (auto* handler = dynamic_cast<I*>(c.get()); handler && Listening(*c))
        targets.emplace_back(c.get(), handler);
    for (auto& target : targets) {
      I* handler = target.second;
      if (Listening(*target.first)) object->GetEngine().Call(*target.first, what, [&] { fn(*handler); });
    }
    return !targets.empty();
  }
};

}  // namespace engine
