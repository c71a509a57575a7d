#pragma once

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/tools/SingletonLookup.h"

namespace Oxwelle::Tools {

/// Base of a scene component of which the game reaches one copy from anywhere: derive
/// `class Foo : public Singleton<Foo>`. The copy lives as long as its scene.
///
/// Instance comes in two forms, because finding or making the copy needs an engine and the game
/// keeps no global one:
///  - Instance(engine): the registered copy; otherwise the first active Foo in the loaded scenes
///    (which is then registered); otherwise a new empty object holding a new Foo.
///  - Instance(): only what is registered, nullptr when nothing is (or the copy has been
///    destroyed). For callers that know a copy exists, and for those that must not make one.
///
/// Every copy registers itself in Awake, replacing whatever was registered: the last copy to wake
/// wins, and no copy is destroyed. (The game only ever runs playing; there is no editor pass in
/// which waking must leave the slot alone.)
template <typename T>
class Singleton : public engine::MonoBehaviour {
public:
  /// The registered copy, or nullptr.
  static T* Instance() { return _instance.Get(); }
  /// The registered copy, else the first active one in the scenes, else a new one.
  static T* Instance(engine::Engine& engine) { return FindOrCreateInstance(_instance, engine); }

protected:
  /// Registers this copy. A derived class that overrides it calls this first.
  void Awake() override { _instance = static_cast<T*>(this); }

  /// The registered copy of T; reads empty once that copy is destroyed.
  inline static engine::Ref<T> _instance;
};

}  // namespace Oxwelle::Tools
