#pragma once

#include <cstdint>
#include <typeinfo>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

/// Something attached to a GameObject. The engine calls the lifecycle methods at fixed moments
/// of the frame (see Engine); every method has an empty default.
class Component : public Object {
public:
  ~Component() override = default;

  /// The object this component is attached to.
  GameObject& gameObject() const { return *gameObject_; }
  /// The transform of that object.
  Transform& transform() const;
  /// The engine that runs this component (asked for by most callbacks, so held here).
  Engine& GetEngine() const { return *engine_; }

  /// The first component of type T on the same object, or nullptr.
  template <typename T>
  T* GetComponent() const;

  /// Called once, when the object is first active (after a whole template or scene is built).
  virtual void Awake() {}
  /// Called each time the component becomes enabled and active.
  virtual void OnEnable() {}
  /// Called once, before the first FixedUpdate or Update this component receives.
  virtual void Start() {}
  /// Called every fixed step of 0.02 s of scaled time, before the physics step.
  virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
  /// Called every frame.
  virtual void Update() { lacks_ |= kLacksUpdate; }
  /// Called every frame after routines and tweens have advanced.
  virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
  /// Called each time the component stops being enabled and active.
  virtual void OnDisable() {}
  /// Called once, when the component or its object is destroyed (if Awake ran).
  virtual void OnDestroy() {}
  /// Called after a physics step when a trigger volume and this object's collider first overlap.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// Called after a physics step when this object's body first touches another collider.
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  /// Called when the app is paused (true) or resumed (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Called when the app gains (true) or loses (false) focus.
  virtual void OnApplicationFocus(bool /*focused*/) {}

  /// Whether this component takes part in the frame callbacks (Behaviour overrides it).
  virtual bool IsEnabled() const { return true; }
  /// The kind under which the engine lists this component while it is enabled on an active
  /// object (see Engine::Registered), or nullptr for the many kinds nobody looks up.
  virtual const std::type_info* RegistryKind() const { return nullptr; }
  /// When the component was added, against the others of its object.
  uint64_t CreationOrder() const { return order_; }

private:
  friend class GameObject;
  friend class Engine;

  // The empty per-frame callbacks note that they were reached, so the engine stops calling a
  // component that has nothing to do in that phase.
  static constexpr unsigned char kLacksFixedUpdate = 1;
  static constexpr unsigned char kLacksUpdate = 2;
  static constexpr unsigned char kLacksLateUpdate = 4;

  GameObject* gameObject_ = nullptr;
  Engine* engine_ = nullptr;  // the object's engine, set with gameObject_
  uint64_t order_ = 0;
  unsigned char lacks_ = 0;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable is owed
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

/// A component that can be switched on and off.
class Behaviour : public Component {
public:
  /// Whether the component is switched on (it still needs an active object to run).
  bool enabled() const { return enabled_; }
  /// Switches the component on or off, calling OnEnable / OnDisable when the object is active.
  void SetEnabled(bool value);
  /// Enabled and on an active object.
  bool isActiveAndEnabled() const;
  bool IsEnabled() const override { return enabled_; }

private:
  bool enabled_ = true;
};

}  // namespace engine
