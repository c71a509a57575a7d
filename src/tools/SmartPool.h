#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "src/tools/Pool.h"
#include "src/tools/Singleton.h"

namespace engine {
struct Prefab;
}

namespace Oxwelle::Tools {

/// The scene's object pool: one Pool per template, so short-lived objects (sound emitters,
/// effects, bullets) are reused instead of made and destroyed each time. Copies given back are
/// parked, inactive, under the pool's own object; the pools and what they hold end with the scene.
/// An object that no pool made is only switched off when given back.
class SmartPool : public Singleton<SmartPool> {
public:
  static constexpr int DEFAULT_POOL_SIZE = 5;  ///< room for parked copies in a pool made by a spawn

  /// The object under which parked copies wait: the pool's own.
  engine::GameObject& Container() { return gameObject(); }

  /// An active copy of the template under parent (the scene root when null), at its origin;
  /// nullptr (logged) for no template.
  engine::GameObject* Spawn(const engine::Prefab* prefab, engine::Transform* parent);
  /// An active copy at the scene root at this world position and rotation; nullptr (logged) for no
  /// template.
  engine::GameObject* Spawn(const engine::Prefab* prefab, const glm::vec3& position,
                            const glm::quat& rotarion);
  /// Gives an object back: a pooled copy is parked under Container(), any other is switched off.
  void Despawn(engine::GameObject* obj);
  /// Makes sure at least quantify parked copies of the template are ready.
  void Preload(const engine::Prefab* prefab, int quantify);
  /// Preloads numberPreload copies of every template at the resource path: the template stored at
  /// that path itself, if any, then every template in the folder of that name.
  void PreloadResource(const std::string& pathFolder, int numberPreload);

protected:
  void Awake() override;

private:
  /// The template's pool, made (with room for quantify) on first use; nullptr for no template.
  Pool* Init(const engine::Prefab* prefab, int quantify);

  std::map<const engine::Prefab*, std::shared_ptr<Pool>> pools;
};

}  // namespace Oxwelle::Tools
