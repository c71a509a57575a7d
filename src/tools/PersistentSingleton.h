#pragma once

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/tools/SingletonLookup.h"

namespace Oxwelle::Tools {

/// Base of a component of which one copy lives for the whole run, across scene loads: derive
/// `class Foo : public PersistentSingleton<Foo>`. The first copy to wake keeps its object alive
/// through scene loads; every later copy (one in a scene loaded again, say) destroys its own
/// object as it wakes.
///
/// Instance(engine) and Instance() work as in Singleton: the first finds or makes a copy, the
/// second only reads what is registered (nullptr when nothing is). The game only ever runs
/// playing, so waking always takes part.
template <typename T>
class PersistentSingleton : public engine::MonoBehaviour {
public:
  /// The registered copy, or nullptr.
  static T* Instance() { return _instance.Get(); }
  /// The registered copy, else the first active one in the scenes, else a new one.
  static T* Instance(engine::Engine& engine) { return FindOrCreateInstance(_instance, engine); }

protected:
  /// Takes the slot and keeps the object across scene loads, or destroys this later copy's object.
  void Awake() override {
    T* self = static_cast<T*>(this);
    // Instance(engine) may have registered this copy before it woke; it is still the first.
    if (!_instance || _instance == self) {
      _instance = self;
      GetEngine().DontDestroyOnLoad(gameObject());
      _enabled = true;
      return;
    }
    GetEngine().Destroy(&gameObject());
  }

  /// The registered copy of T; reads empty once that copy is destroyed.
  inline static engine::Ref<T> _instance;
  /// False until this copy has become the registered one.
  bool _enabled = false;
};

}  // namespace Oxwelle::Tools
