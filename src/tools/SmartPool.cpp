/*
 * Routes each request to the Pool of its template, keyed by the template's address. Spawning goes
 * through Init, which creates a missing pool; giving back goes through the object's PoolIdentify
 * instead of the map.
 */
#include "src/tools/SmartPool.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "src/tools/PoolIdentify.h"

namespace Oxwelle::Tools {

void SmartPool::Awake() { Singleton<SmartPool>::Awake(); }

Pool* SmartPool::Init(const engine::Prefab* prefab, int quantify) {
  if (!prefab) {
    Logger().Error("SmartPool: cannot pool an empty template");
    return nullptr;
  }
  // Indexing inserts an empty pointer for a new template, filled on the next line. For an existing
  // pool quantify has no effect.
  auto& pool = pools[prefab];
  if (!pool) pool = std::make_shared<Pool>(GetEngine(), *prefab, quantify);
  return pool.get();
}

engine::GameObject* SmartPool::Spawn(const engine::Prefab* prefab, engine::Transform* parent) {
  Pool* pool = Init(prefab, DEFAULT_POOL_SIZE);
  return pool ? &pool->Spawn(parent) : nullptr;
}

engine::GameObject* SmartPool::Spawn(const engine::Prefab* prefab, const glm::vec3& position,
                                     const glm::quat& rotarion) {
  Pool* pool = Init(prefab, DEFAULT_POOL_SIZE);
  return pool ? &pool->Spawn(position, rotarion) : nullptr;
}

void SmartPool::Despawn(engine::GameObject* obj) {
  if (!obj) return;
  auto* identify = obj->GetComponent<PoolIdentify>();
  // The lock holds the pool for the rest of the call; it is null for an unmarked object or a pool
  // already gone.
  std::shared_ptr<Pool> pool = identify ? identify->pool.lock() : nullptr;
  if (!pool) {
    obj->SetActive(false);
    return;
  }
  obj->transform().SetParent(&Container().transform(), true);
  pool->Despawn(*obj);
}

void SmartPool::Preload(const engine::Prefab* prefab, int quantify) {
  if (!Init(prefab, quantify)) return;
  // All copies are taken before any is returned, otherwise each spawn would pop the one just
  // parked. With 3 parked and quantify 5, only 2 new ones are made.
  std::vector<engine::Ref<engine::GameObject>> spawned;
  for (int i = 0; i < quantify; ++i)
    spawned.emplace_back(Spawn(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  // A copy's own start-up may already have given it back or destroyed it.
  for (auto& obj : spawned)
    if (obj) Despawn(obj.Get());
}

void SmartPool::PreloadResource(const std::string& pathFolder, int numberPreload) {
  auto& registry = GetEngine().Prefabs();
  std::vector<const engine::Prefab*> templates;
  if (const engine::Prefab* single = registry.Find(pathFolder)) templates.push_back(single);
  for (const engine::Prefab* p : registry.LoadAll(pathFolder)) templates.push_back(p);
  if (templates.empty()) Logger().Warning("SmartPool: no templates to preload at '" + pathFolder + "'");
  // A template listed twice gains no extra copies, because the second round reuses those parked by
  // the first.
  for (const engine::Prefab* p : templates) Preload(p, numberPreload);
}

}  // namespace Oxwelle::Tools
