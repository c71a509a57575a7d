#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
struct Prefab;
}  // namespace engine

namespace Oxwelle::Tools {

/// The copies of one template that SmartPool hands out: given-back copies wait, inactive, on a
/// stack and are reused last in first out; new copies are made only when none waits. Each new
/// copy is named after the template with a running number ("Boom_00", "Boom_01", ... "Boom_10",
/// "Boom_100") and carries a PoolIdentify pointing back here. Pools are made with
/// std::make_shared, so that a copy outliving its pool can tell.
class Pool : public std::enable_shared_from_this<Pool> {
public:
  /// A pool of the template's copies in engine, with room for initQuantify parked copies to start.
  Pool(engine::Engine& engine, const engine::Prefab& prefab, int initQuantify);

  /// An active copy under parent (the scene root when null), at the parent's origin.
  engine::GameObject& Spawn(engine::Transform* parent);
  /// An active copy at the scene root with this world position and rotation.
  engine::GameObject& Spawn(const glm::vec3& position, const glm::quat& rotation);
  /// Parks a copy (once, however often it is given back) and deactivates it.
  void Despawn(engine::GameObject& obj);

  int nextId = 0;                                         ///< number of the next copy made; never reused
  std::vector<engine::Ref<engine::GameObject>> inactive;  ///< parked copies, top of the stack last
  const engine::Prefab* template_;                        ///< the template copies are made from

private:
  /// The parked copy on top of the stack that still lives, or nullptr.
  engine::GameObject* PopLive();
  /// Names a fresh copy and marks it as this pool's.
  void Adopt(engine::GameObject& copy);

  engine::Engine& engine_;
};

}  // namespace Oxwelle::Tools
