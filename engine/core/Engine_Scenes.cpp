/*
 * Registers scenes by build index and switches between them. LoadScene only records the index, and
 * Frame performs the load after its last step; LoadSceneNow performs it inside the call. A load
 * notifies systems, destroys the old objects, runs the builder, then tells the listeners.
 */
#include "engine/core/Engine.h"

namespace engine {

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  scenes_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    log_.Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // A second request in the same frame overwrites the first, so only the last one loads.
  pendingScene_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    LoadScene(buildIndex);
    return;
  }
  PerformSceneLoad(buildIndex);
}

std::string Engine::ActiveSceneName() const {
  auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? std::string() : it->second.name;
}

void Engine::AddSceneLoadedListener(std::function<void(int)> listener) {
  sceneLoadedListeners_.push_back(std::move(listener));
}

void Engine::PerformSceneLoad(int buildIndex) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(*this);
  // Only roots outside the persistent scene are passed to Destroy.
  for (auto& o : objects_)
    if (o->scene() != kDontDestroyOnLoadScene && !o->transform().parent()) Destroy(o.get());
  ProcessDestroyed();

  activeScene_ = buildIndex;
  {
    BuildScope scope(*this);
    // A scene registered with an empty builder loads without objects.
    if (auto& builder = scenes_.at(buildIndex).builder) builder(*this);
  }
  for (auto& listener : sceneLoadedListeners_) listener(buildIndex);
}

}  // namespace engine
