/*
 * Stores templates in a map sorted by path, which lets LoadAll read a folder as one contiguous
 * run.
 */
#include "engine/core/Prefab.h"

namespace engine {

const Prefab& PrefabRegistry::Register(const std::string& path, std::function<void(GameObject&)> build) {
  auto& slot = prefabs_[path];
  // Registering a path again replaces only the builder, so the Prefab's address stays valid as a
  // key.
  if (!slot) {
    slot = std::make_unique<Prefab>();
    slot->path = path;
    const auto slash = path.find_last_of('/');
    slot->name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  slot->build = std::move(build);
  return *slot;
}

const Prefab* PrefabRegistry::Find(const std::string& path) const {
  auto it = prefabs_.find(path);
  return it == prefabs_.end() ? nullptr : it->second.get();
}

std::vector<const Prefab*> PrefabRegistry::LoadAll(const std::string& folder) const {
  std::string prefix = folder;
  // The slash keeps "Effect" from matching "Effects/Dash"; an empty folder matches every template.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<const Prefab*> out;
  for (auto it = prefabs_.lower_bound(prefix); it != prefabs_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->second.get());
  }
  return out;
}

}  // namespace engine
