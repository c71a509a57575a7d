/*
 * Recycles copies of one template through a stack of weakly held references. Both Spawn forms pop
 * a live copy or instantiate and adopt a new one, then place it before switching it on. Despawn
 * puts it back on the stack.
 */
#include "src/tools/Pool.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "src/tools/PoolIdentify.h"

namespace Oxwelle::Tools {

Pool::Pool(engine::Engine& engine, const engine::Prefab& prefab, int initQuantify)
    : template_(&prefab), engine_(engine) {
  // A negative count cast to size_t would become a huge request and make reserve throw.
  inactive.reserve(static_cast<size_t>(std::max(0, initQuantify)));
}

engine::GameObject* Pool::PopLive() {
  while (!inactive.empty()) {
    engine::GameObject* obj = inactive.back().Get();
    // Popped before the test, so references to dead copies are discarded along the way.
    inactive.pop_back();
    // A parked copy may have gone with its parent meanwhile; one that is going is as good as gone.
    if (obj && !obj->destroyPending()) return obj;
  }
  return nullptr;
}

void Pool::Adopt(engine::GameObject& copy) {
  const std::string number = nextId < 10 ? "_0" + std::to_string(nextId) : "_" + std::to_string(nextId);
  copy.SetName(template_->name + number);
  ++nextId;
  // A weak pointer, so copies do not keep their pool alive; it stays empty unless a shared_ptr
  // owns the pool.
  copy.AddComponent<PoolIdentify>().pool = weak_from_this();
}

engine::GameObject& Pool::Spawn(engine::Transform* parent) {
  engine::GameObject* obj = PopLive();
  if (!obj) {
    obj = &engine_.Instantiate(*template_, parent);
    Adopt(*obj);
  }
  obj->transform().SetParent(parent, true);
  obj->transform().SetLocalPosition(glm::vec3(0.0f));
  obj->SetActive(true);
  return *obj;
}

engine::GameObject& Pool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
  engine::GameObject* obj = PopLive();
  if (!obj) {
    obj = &engine_.Instantiate(*template_, position, rotation);
    Adopt(*obj);
  }
  // A reused copy may still hang under the object it was parked beneath, so it is detached before
  // its world position is set.
  obj->transform().SetParent(nullptr, true);
  obj->transform().SetPosition(position);
  obj->transform().SetRotation(rotation);
  obj->SetActive(true);
  return *obj;
}

void Pool::Despawn(engine::GameObject& obj) {
  // A second entry for the same object would let two later spawns hand it to two users at once.
  const bool parked = std::any_of(inactive.begin(), inactive.end(),
                                  [&](const engine::Ref<engine::GameObject>& r) { return r == &obj; });
  if (!parked) inactive.emplace_back(&obj);
  obj.SetActive(false);
}

}  // namespace Oxwelle::Tools
