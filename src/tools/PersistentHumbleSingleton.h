#pragma once

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/tools/SingletonLookup.h"

namespace Oxwelle::Tools {

/// Base of a component of which one copy lives across scene loads, where the newest copy wins:
/// derive `class Foo : public PersistentHumbleSingleton<Foo>`. Each copy notes the game time at
/// which it woke and keeps its object across scene loads; waking, it destroys every older copy
/// (copies woken at the same time all stay). It takes the slot only when the slot is empty, so
/// after an older copy is destroyed the slot reads empty from the end of that frame and the next
/// Instance(engine) finds the newer copy.
///
/// Instance(engine) and Instance() work as in Singleton: the first finds or makes a copy, the
/// second only reads what is registered (nullptr when nothing is). The game only ever runs
/// playing, so waking always takes part. An object made by Instance(engine) is a plain one: the
/// hidden, not-editable and never-saved marks such an object would carry mean something only to a
/// scene editor, which this game does not have.
template <typename T>
class PersistentHumbleSingleton : public engine::MonoBehaviour {
public:
  /// The registered copy, or nullptr.
  static T* Instance() { return _instance.Get(); }
  /// The registered copy, else the first active one in the scenes, else a new one.
  static T* Instance(engine::Engine& engine) { return FindOrCreateInstance(_instance, engine); }

  float InitializationTime = 0.0f;  ///< game time at which this copy woke, seconds since start

protected:
  /// Notes the time, keeps the object across scene loads, destroys older copies and takes an empty
  /// slot.
  void Awake() override {
    T* self = static_cast<T*>(this);
    InitializationTime = static_cast<float>(GetEngine().Time().time);
    GetEngine().DontDestroyOnLoad(gameObject());
    _woken = true;
    // A copy built in the same pass that has not woken yet has no time of its own to compare.
    for (T* other : GetEngine().template FindObjectsOfType<T>())
      if (other != self && other->_woken && other->InitializationTime < InitializationTime)
        GetEngine().Destroy(&other->gameObject());
    if (!_instance) _instance = self;
  }

  /// The registered copy of T; reads empty once that copy is destroyed.
  inline static engine::Ref<T> _instance;

private:
  bool _woken = false;
};

}  // namespace Oxwelle::Tools
