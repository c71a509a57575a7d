/*
 * Rebuilds the list of mesh renderers met by rays between camera and racer on each Update, then
 * compares it with the list of those hidden earlier. Renderers new to the first list are switched
 * off and remembered; remembered ones missing from it are switched on and dropped. CurrentInWay
 * must therefore be complete before HideInWay and ShowCleared read it.
 */
#include "src/racers/CameraTranparentObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
template <typename T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void CameraTranparentObject::Update() {
  // With either transform missing the list stays empty, so ShowCleared brings back whatever is
  // still hidden.
  CurrentInWay.clear();
  if (Character && cCamera) {
    const glm::vec3 eye = cCamera->position(), racer = Character->position();
    CollectInWay(eye, racer);
    CollectInWay(racer, eye);
  }
  HideInWay();
  ShowCleared();
}

void CameraTranparentObject::CollectInWay(const glm::vec3& from, const glm::vec3& to) {
  auto* world = GetEngine().GetSystem<engine::PhysicsWorld>();
  const float distance = glm::distance(from, to);
  // Two points in the same place give no direction, and normalising would divide by zero.
  if (!world || distance <= 0.0f) return;
  const glm::vec3 direction = (to - from) / distance;
  for (const auto& hit : world->RaycastAll(from, direction, distance, engine::kAllLayers)) {
    engine::GameObject* object = hit.gameObject();
    // The racer itself is what must stay visible, whatever its collider meets.
    if (!object || object == &Character->gameObject()) continue;
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    // The two opposite casts can meet the same object, so a renderer already listed is skipped.
    if (renderer && !Contains(CurrentInWay, renderer)) CurrentInWay.emplace_back(renderer);
  }
}

void CameraTranparentObject::HideInWay() {
  for (const auto& renderer : CurrentInWay) {
    if (Contains(AlreadyTransperant, renderer.Get())) continue;
    renderer->SetEnabled(false);
    AlreadyTransperant.push_back(renderer);
  }
}

void CameraTranparentObject::ShowCleared() {
  // Every cleared renderer comes back in this same frame; destroyed ones are simply forgotten.
  std::erase_if(AlreadyTransperant, [this](const engine::Ref<engine::MeshRenderer>& renderer) {
    if (!renderer) return true;
    // Still in the way: returning false keeps the entry, and the renderer stays off.
    if (Contains(CurrentInWay, renderer.Get())) return false;
    renderer->SetEnabled(true);
    return true;
  });
}
