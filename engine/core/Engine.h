#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/TimeState.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;
class MonoBehaviour;

/// Builds the objects of one scene.
using SceneBuilder = std::function<void(Engine&)>;

/// The engine: owns every scene object, runs the frame and holds the clock, the random source,
/// the log, the templates and the systems.
///
/// One frame, headless or windowed:
///  1. platform events (input, pause/resume, focus);
///  2. time: deltaTime = real frame time (capped) x timeScale;
///  3. fixed steps of 0.02 s of scaled time (none while timeScale is 0): FixedUpdate of every
///     behaviour, then the physics step and its contact callbacks;
///  4. Start of new behaviours, then Update;
///  5. routines resume (next-frame, scaled and real-time waits, conditions, ended children),
///     timed calls, finished web requests;
///  6. tweens advance;
///  7. LateUpdate;
///  8. drawing;
///  9. end-of-frame waits resume;
/// 10. destroyed objects go, then a pending scene load takes effect.
/// Start runs before a behaviour's first FixedUpdate or Update, whichever comes first.
class Engine {
public:
  explicit Engine(Clock& clock, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- Objects ---------------------------------------------------------------------------
  /// A new empty object at the scene root of the current scene.
  GameObject& CreateGameObject(std::string name = "New Game Object");
  /// A new empty object under a parent (local placement zero).
  GameObject& CreateChild(Transform& parent, std::string name);
  /// A fresh copy of a template, optionally under a parent (keeping the template's local values).
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  /// A fresh copy of a template at a world position and rotation.
  GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  /// Destroys an object (with its children) at the end of the frame.
  void Destroy(GameObject* object);
  /// Destroys one component at the end of the frame.
  void Destroy(Component* component);
  /// Keeps a root object (and its children) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  /// Live, active components of type T in creation order.
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  /// The components of a kind the engine keeps a registry of (a kind that names itself as
  /// RegisteredKind and through RegistryKind, subclasses included) that are enabled on active
  /// objects, in creation order: what FindObjectsOfType gives of the enabled ones, without a search.
  template <typename T>
    requires std::is_same_v<typename T::RegisteredKind, T>
  std::vector<T*> Registered() const;
  /// The first active object with this name.
  GameObject* Find(std::string_view name) const;
  /// Every live object in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  /// While a scope lives, Awake and OnEnable of added components wait until it ends, so a
  /// template or a scene is complete before its first component wakes.
  class BuildScope {
  public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Engine& engine_;
  };

  // --- Scenes ----------------------------------------------------------------------------
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  /// Loads a scene at the end of the current frame.
  void LoadScene(int buildIndex);
  /// Loads a scene at once (before the first frame, or from tests).
  void LoadSceneNow(int buildIndex);
  /// The build index of the scene loaded last; -1 before any.
  int ActiveSceneIndex() const { return activeScene_; }
  std::string ActiveSceneName() const;
  /// Called after each scene load with its build index.
  void AddSceneLoadedListener(std::function<void(int)> listener);

  // --- Frame -----------------------------------------------------------------------------
  /// Runs one frame.
  void Frame();
  TimeState& Time() { return time_; }
  const TimeState& Time() const { return time_; }
  Random& Rng() { return random_; }
  Log& Logger() { return log_; }
  PrefabRegistry& Prefabs() { return prefabs_; }
  const RoutineClock& GetRoutineClock() const { return routineClock_; }

  /// Queues the app being paused or resumed; behaviours hear it at the next frame's step 1.
  void QueueApplicationPause(bool paused);
  /// Queues the app gaining or losing focus.
  void QueueApplicationFocus(bool focused);
  /// Asks the run loop to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // --- Systems ---------------------------------------------------------------------------
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    foundSystems_.clear();
    return ref;
  }
  /// The first system of type T, or nullptr; remembered, since components ask every frame.
  template <typename T>
  T* GetSystem() const {
    const auto [it, added] = foundSystems_.try_emplace(std::type_index(typeid(T)), nullptr);
    if (added)
      for (auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) {
          it->second = t;
          break;
        }
    return static_cast<T*>(it->second);
  }

  // --- Internal, used by GameObject / MonoBehaviour --------------------------------------
  void OnComponentAdded(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void OnEnabledChanged(Behaviour& behaviour);
  void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
  /// Whether OnEnable is owed an OnDisable; keeps the registries in step.
  void SetEnableDelivered(Component& component, bool delivered);
  const std::vector<Component*>& RegisteredOfKind(const std::type_info& kind) const;
  /// A fresh value for Transform::ChainStamp; never repeats.
  uint64_t NextTransformStamp() { return ++transformStamp_; }
  /// Runs a component callback; an exception is logged and the frame goes on.
  template <typename F>
  void Call(Component& component, const char* what, F&& f);
  /// A behaviour that has just been given a routine or a timed call: the routine phase visits it
  /// from now on, in creation order, until it has neither.
  void ScheduleRoutines(MonoBehaviour& mono);

private:
  void RunSystems(FramePhase phase);
  void AdvanceTime();
  void RunFixedSteps();
  void StartPending();
  /// Calls one per-frame callback of every running behaviour in the phase's list, in creation
  /// order, and drops those whose callback turned out to be the empty default.
  template <typename F>
  void RunPhase(std::vector<Behaviour*>& list, unsigned char lacks, const char* what, F&& call);
  void RunRoutines();
  void RunInvokes(MonoBehaviour& mono);
  void RunEndOfFrame();
  void DeliverPlatformEvents();
  bool WaitSatisfied(const RoutineWait& wait) const;
  void FinishBuild();
  void Awaken(Component& component);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void ProcessDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void PerformSceneLoad(int buildIndex);
  void LogException(const char* what, const GameObject& object, const std::exception_ptr& error);
  GameObject& MakeObject(std::string name);

  Clock& clock_;
  double startTime_;
  double lastClock_;
  TimeState time_;
  Random random_;
  Log log_;
  PrefabRegistry prefabs_;
  RoutineClock routineClock_;
  int64_t endOfFrameWaitsSeen_ = 0;  // routineClock_.endOfFrameWaits when the end of frame last looked

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  // Behaviours that may have something to do in each per-frame phase, in creation order.
  std::vector<Behaviour*> fixedUpdaters_;
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<MonoBehaviour*> monoBehaviours_;
  // The behaviours with routines or timed calls, in creation order: a crowd has thousands of
  // behaviours and one routine a racer, so the routine phase walks only these.
  std::vector<MonoBehaviour*> scheduled_;
  size_t scheduledVisit_ = 0;  // the one the routine phase is visiting; later ones are still to come
  bool visitingScheduled_ = false;
  std::vector<Component*> pendingStart_;
  uint64_t nextSerial_ = 1;
  uint64_t nextComponentOrder_ = 1;
  std::unordered_map<std::type_index, std::vector<Component*>> registries_;
  const std::vector<Component*> noneRegistered_;
  uint64_t transformStamp_ = 0;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> buildQueue_;
  bool destroyQueued_ = false;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::map<int, SceneEntry> scenes_;
  int activeScene_ = -1;
  std::optional<int> pendingScene_;
  std::vector<std::function<void(int)>> sceneLoadedListeners_;

  std::vector<std::pair<bool, bool>> pendingAppEvents_;  // (isPause, value)
  bool quitRequested_ = false;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  mutable std::unordered_map<std::type_index, EngineSystem*> foundSystems_;
};

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto* c : o->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

template <typename T>
  requires std::is_same_v<typename T::RegisteredKind, T>
std::vector<T*> Engine::Registered() const {
  const std::vector<Component*>& list = RegisteredOfKind(typeid(T));
  std::vector<T*> out;
  out.reserve(list.size());
  // An object destroyed this frame stays listed until the frame ends, but is no longer found.
  for (Component* c : list)
    if (!c->gameObject().destroyPending()) out.push_back(static_cast<T*>(c));
  return out;
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (auto* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <typename F>
void Engine::Call(Component& component, const char* what, F&& f) {
  try {
    f();
  } catch (...) {
    LogException(what, component.gameObject(), std::current_exception());
  }
}

}  // namespace engine
