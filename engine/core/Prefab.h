#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A named template: a function that fills a fresh object with components and children.
/// Its address is its identity (object pools key on it).
struct Prefab {
  std::string path;  ///< resource path, e.g. "Effect/DashEnd"
  std::string name;  ///< the last piece of the path; the name of every copy
  std::function<void(GameObject&)> build;
};

/// The templates registered by the game's content, addressed by resource path.
class PrefabRegistry {
public:
  /// Registers (or replaces the builder of) a template.
  const Prefab& Register(const std::string& path, std::function<void(GameObject&)> build);
  /// The template at a path, or nullptr.
  const Prefab* Find(const std::string& path) const;
  /// Every template directly or indirectly inside a folder, in path order.
  std::vector<const Prefab*> LoadAll(const std::string& folder) const;

private:
  std::map<std::string, std::unique_ptr<Prefab>> prefabs_;
};

}  // namespace engine
