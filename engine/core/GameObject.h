#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

/// Index of the scene that keeps objects alive across scene loads.
inline constexpr int kDontDestroyOnLoadScene = -2;  // -1 is "no scene loaded yet"

/// A scene object: a name, a tag, a layer, an active flag, one Transform and a list of
/// components that it owns. Created only through the Engine.
class GameObject final : public Object {
public:
  GameObject(Engine& engine, std::string name, int scene, uint64_t serial);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0..31, for physics masks.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its ancestors (kept up to date by SetActive and SetParent, so asking
  /// costs nothing however deep the object hangs).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object. Deactivating calls OnDisable below it and stops the
  /// routines of its behaviours; activating runs Awake (first time) and OnEnable.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Engine& GetEngine() const { return engine_; }
  /// The scene the object belongs to (a build index, or kDontDestroyOnLoadScene).
  int scene() const { return scene_; }
  /// Creation order across the whole run.
  uint64_t serial() const { return serial_; }
  /// Destroy was called; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  /// Adds a component; its Awake and OnEnable run at once when the object is active (or when the
  /// template or scene being built is complete).
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  /// The first component of type T, or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  /// Every component of type T on this object.
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  /// The first T on this object or below it, depth first (active objects only unless asked).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_->children())
      if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it, depth first.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// The first T on this object or above it.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }

  /// Every component, the Transform first.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class Engine;
  friend class Transform;

  /// Recomputes activeInHierarchy from the own flag and the parent's, and passes a change down.
  void RefreshActiveInHierarchy();
  void Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : transform_->children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  int scene_;
  uint64_t serial_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
