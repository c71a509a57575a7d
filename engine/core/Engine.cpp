/*
 * Creates, wakes, switches and destroys scene objects and their components, and delivers the
 * matching lifecycle callbacks. A new component wakes at once on an active object, but inside a
 * build scope it is queued until the outermost scope closes. Destroy only sets marks;
 * ProcessDestroyed later runs the callbacks, takes the raw pointers out of the engine's lists and
 * then frees the memory. Flags on each component record which callbacks have been delivered, so
 * these paths can overlap without repeating them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/MonoBehaviour.h"

namespace engine {

Engine::Engine(Clock& clock, uint64_t seed) : clock_(clock), random_(seed) {
  startTime_ = clock_.Now();
  lastClock_ = startTime_;
  routineClock_.time = &time_;
}

Engine::~Engine() {
  // Every object goes, with its OnDisable and OnDestroy, before the systems it may still use.
  for (auto& o : objects_)
    if (!o->transform().parent()) Destroy(o.get());
  ProcessDestroyed();
  // The cache holds raw pointers into systems_, so it is emptied before the systems go, and again
  // afterwards in case a lookup during their destruction refilled it.
  foundSystems_.clear();
  systems_.clear();
  foundSystems_.clear();
}

GameObject& Engine::MakeObject(std::string name) {
  const int scene = activeScene_;
  // Serials only grow and objects are appended, so objects_ stays in creation order. Each object
  // has its own allocation, which keeps the returned reference valid when the vector grows.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene, nextSerial_++));
  return *objects_.back();
}

GameObject& Engine::CreateGameObject(std::string name) { return MakeObject(std::move(name)); }

GameObject& Engine::CreateChild(Transform& parent, std::string name) {
  GameObject& child = MakeObject(std::move(name));
  // The scene comes from the parent, not the active scene, so a child added under a
  // DontDestroyOnLoad object is kept with it.
  child.scene_ = parent.gameObject().scene();
  child.transform().SetParent(&parent, false);
  return child;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
  BuildScope scope(*this);
  GameObject& object = parent ? CreateChild(*parent, prefab.name) : MakeObject(prefab.name);
  if (prefab.build) prefab.build(object);
  return object;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
  // This scope encloses the one in the other overload: the depth goes 1, 2, then back to 1, so
  // nothing wakes until the position and rotation below are set.
  BuildScope scope(*this);
  GameObject& object = Instantiate(prefab, parent);
  object.transform().SetPosition(position);
  object.transform().SetRotation(rotation);
  return object;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  if (--engine_.buildDepth_ == 0) engine_.FinishBuild();
}

void Engine::OnComponentAdded(Component& component) {
  // The order number is also the position in the lists below, since each addition goes to the end.
  // A behaviour enters all three per-frame lists because an empty default callback is only noticed
  // once it has been called.
  component.order_ = nextComponentOrder_++;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    behaviours_.push_back(b);
    fixedUpdaters_.push_back(b);
    updaters_.push_back(b);
    lateUpdaters_.push_back(b);
    pendingStart_.push_back(b);
    if (auto* m = dynamic_cast<MonoBehaviour*>(b)) monoBehaviours_.push_back(m);
  }
  if (buildDepth_ > 0) {
    buildQueue_.push_back(Ref<Component>(&component));
    return;
  }
  // On an inactive object the component stays asleep until Activate reaches it.
  if (component.gameObject().activeInHierarchy()) Awaken(component);
}

void Engine::FinishBuild() {
  // Waking a component may build more (a template instantiated in Awake), which queues more.
  for (size_t i = 0; i < buildQueue_.size(); ++i) {
    // If Awake opens and closes a scope of its own, this method runs again inside the loop: the
    // inner pass handles the remaining entries and clears the queue, which ends the outer loop.
    Component* c = buildQueue_[i].Get();
    if (c && !c->destroyPending_ && c->gameObject().activeInHierarchy()) Awaken(*c);
  }
  buildQueue_.clear();
}

void Engine::Awaken(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    c.awoken_ = true;
    Call(c, "Awake", [&] { c.Awake(); });
  }
  // Checked after Awake, which may have disabled the component, deactivated its object or
  // destroyed either.
  if (c.IsEnabled() && !c.enableDelivered_ && c.gameObject().activeInHierarchy() && !c.destroyPending_ &&
      !c.gameObject().destroyPending()) {
    // Recorded before OnEnable runs, so a component that disables itself in there still gets its
    // OnDisable.
    SetEnableDelivered(c, true);
    Call(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

// During a build, switching on only queues components, and duplicate entries do no harm because
// Awaken checks its flags. Switching off acts at once, even during a build.
void Engine::OnActiveChanged(GameObject& object, bool wasActive) {
  if (buildDepth_ > 0 && !wasActive) {
    // Still being built: FinishBuild wakes whatever ends up active.
    for (auto& c : object.components_) buildQueue_.push_back(Ref<Component>(c.get()));
    for (auto* child : object.transform().children())
      if (child->gameObject().activeSelf()) OnActiveChanged(child->gameObject(), false);
    return;
  }
  if (wasActive)
    Deactivate(object);
  else
    Activate(object);
}

void Engine::Activate(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // Walks by index because a callback may add components and make the vector reallocate.
  for (size_t i = 0; i < object.components_.size(); ++i) Awaken(*object.components_[i]);
  const auto children = object.transform().children();
  for (auto* child : children) Activate(child->gameObject());
}

void Engine::Deactivate(GameObject& object) {
  // Children already inactive on their own have nothing left to switch off.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Routines stop here even for a disabled component, whereas switching off only the component,
    // in OnEnabledChanged, leaves them running.
    if (auto* m = dynamic_cast<MonoBehaviour*>(&c)) m->StopAllCoroutines();
    if (c.enableDelivered_) {
      SetEnableDelivered(c, false);
      Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
  }
  const auto children = object.transform().children();
  for (auto* child : children)
    if (child->gameObject().activeSelf()) Deactivate(child->gameObject());
}

void Engine::OnEnabledChanged(Behaviour& b) {
  // A component that has not woken yet is left to Awaken, which reads the enabled flag itself.
  if (!b.gameObject().activeInHierarchy() || !b.awoken_) return;
  if (b.enabled() && !b.enableDelivered_) {
    SetEnableDelivered(b, true);
    Call(b, "OnEnable", [&] { b.OnEnable(); });
  } else if (!b.enabled() && b.enableDelivered_) {
    SetEnableDelivered(b, false);
    Call(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Marking takes effect at once for Find and the type searches, while callbacks and freeing wait
  // for ProcessDestroyed. The early return above makes a second Destroy harmless.
  object->destroyPending_ = true;
  destroyQueued_ = true;
  for (auto* child : object->transform().children()) Destroy(&child->gameObject());
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    log_.Error("Can't destroy Transform component of '" + component->gameObject().name() +
               "'. Destroy the game object instead.");
    return;
  }
  component->destroyPending_ = true;
  destroyQueued_ = true;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform().root();
  if (&root != &object.transform()) {
    log_.Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  // Each object carries its own scene number, so the whole subtree has to be tagged, not just the
  // root.
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = kDontDestroyOnLoadScene;
    for (auto* c : t->children()) stack.push_back(c);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyPending_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void Engine::ProcessDestroyed() {
  if (!destroyQueued_) return;
  // Callbacks may destroy more; keep going until nothing is left pending.
  while (destroyQueued_) {
    // Cleared before the pass, so a Destroy call from any callback sets it again and causes
    // another pass. Objects already handled are visited again, but their destroyed_ components are
    // skipped.
    destroyQueued_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (o.destroyPending_) {
        DestroyNow(o);
        continue;
      }
      for (size_t k = 1; k < o.components_.size(); ++k)
        if (o.components_[k]->destroyPending_ && !o.components_[k]->destroyed_)
          DestroyComponentNow(*o.components_[k]);
    }
  }
  // The lists of raw pointers are purged first, because the test reads destroyed_ from components
  // that the last two steps free.
  auto gone = [](const Component* c) { return c->destroyed_; };
  std::erase_if(behaviours_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(monoBehaviours_, gone);
  std::erase_if(scheduled_, gone);
  std::erase_if(pendingStart_, gone);
  for (auto& o : objects_)
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

void Engine::DestroyNow(GameObject& object) {
  const bool active = object.activeInHierarchy();
  // Starts at 1, so component 0 is never marked destroyed and goes only when the object itself is
  // freed.
  for (size_t k = 1; k < object.components_.size(); ++k) {
    Component& c = *object.components_[k];
    if (c.destroyed_) continue;
    if (auto* m = dynamic_cast<MonoBehaviour*>(&c)) m->StopAllCoroutines();
    if (active && c.enableDelivered_) {
      SetEnableDelivered(c, false);
      Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    // Repeated after OnDestroy so the registry keeps no pointer to this component when the
    // OnDisable branch was skipped or a callback enabled it again.
    SetEnableDelivered(c, false);
    c.destroyed_ = true;
  }
  // The children are pending too; cut every link so the hierarchy holds no freed pointers.
  object.transform().Unlink();
}

// Follows the same sequence as DestroyNow, but the object lives on, so its place in the hierarchy
// is left alone.
void Engine::DestroyComponentNow(Component& c) {
  if (auto* m = dynamic_cast<MonoBehaviour*>(&c)) m->StopAllCoroutines();
  if (c.enableDelivered_) {
    SetEnableDelivered(c, false);
    Call(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
  SetEnableDelivered(c, false);
  c.destroyed_ = true;
}

namespace {
// Creation order: the object's, then the component's own on it.
bool CreatedBefore(const Component* a, const Component* b) {
  // The object's serial outranks the component's order: component 9 on object 3 comes before
  // component 7 on object 5.
  const uint64_t sa = a->gameObject().serial(), sb = b->gameObject().serial();
  return sa != sb ? sa < sb : a->CreationOrder() < b->CreationOrder();
}
}  // namespace

void Engine::SetEnableDelivered(Component& c, bool delivered) {
  if (c.enableDelivered_ == delivered) return;
  c.enableDelivered_ = delivered;
  const std::type_info* kind = c.RegistryKind();
  if (!kind) return;
  std::vector<Component*>& list = registries_[std::type_index(*kind)];
  // A binary search keeps the list sorted, so a component enabled again returns to its creation
  // place, not the end. RegistryKind must give the same answer each time, or removal would search
  // the wrong list.
  const auto at = std::lower_bound(list.begin(), list.end(), &c, CreatedBefore);
  if (delivered) {
    if (at == list.end() || *at != &c) list.insert(at, &c);
  } else if (at != list.end() && *at == &c) {
    list.erase(at);
  }
}

const std::vector<Component*>& Engine::RegisteredOfKind(const std::type_info& kind) const {
  const auto it = registries_.find(std::type_index(kind));
  // An unknown kind gets a shared empty vector, so the lookup adds no entry. The result refers to
  // the live list, which changes as components are switched on and off.
  return it == registries_.end() ? noneRegistered_ : it->second;
}

void Engine::LogException(const char* what, const GameObject& object, const std::exception_ptr& error) {
  std::string message = "unknown exception";
  try {
    // Rethrowing is the way to see the type behind an exception_ptr; anything not derived from
    // std::exception keeps the default message.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  log_.Error(std::string("Exception in ") + what + " of '" + object.name() + "': " + message);
}

}  // namespace engine
