#include "src/race/DroneController.h"

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tweens.h"
#include "src/race/GameplayController.h"

namespace {

engine::Routine WaitFrameEndThenLook(DroneController& drone) {
  co_await engine::EndOfFrame{};
  drone.StartCoroutine(drone.IEDoLookUp());
}

}  // namespace

void DroneController::Start() { StartCoroutine(WaitFrameEndThenLook(*this)); }

engine::Routine DroneController::IEDoLookUp() {
  while (true) {
    co_await engine::WaitSeconds{Rng().Range(0.1f, 0.2f)};
    if (auto* race = GameplayController::Instance()) LockUpSomeOne(race->GetRandomAlive());
  }
}

void DroneController::LockUpSomeOne(engine::Transform* target) {
  engine::Transform* root = tfRoot.Get();
  if (!root || !target) return;
  // The turn ends on the racer itself. Taking the offset (racer - drone) for a place to look at
  // would aim the drone at some other point whenever it does not hover at the world's origin.
  const glm::vec3 look = target->position() - root->position();
  if (glm::length(look) < 1e-4f) return;
  engine::TweenRotate(*root, engine::LookRotation(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f)), 0.2);
}
