/*
 * Enforces the red light: LateUpdate runs CheckMovement, which kills racers caught while
 * IsBossAllowMoving is false and plays one throttled death sound for the whole batch. A death of
 * the player also goes to OnGameOver, from inside the loop. The rest picks a laser gun for a shot
 * and draws a random racer.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/race/GameplayController.h"
#include "src/race/LaserBeamScript.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/tools/SmartPool.h"

void GameplayController::LateUpdate() {
  if (runsRace) CheckMovement();
}

bool GameplayController::CheckMovement() {
  if (GameStatus != GAME_STATUS::playing || IsBossAllowMoving) return false;
  bool anyDied = false;
  // A copy, so a game-over step that touches the list cannot pull it from under the loop.
  const std::vector<engine::Ref<AdvancedWalkerController>> racers = listAWC;
  for (const auto& ref : racers) {
    AdvancedWalkerController* walker = ref.Get();
    if (!walker || walker->IsFinish || walker->currentControllerState == ControllerState::Death) continue;
    // A grounded racer at or below kMoveThreshold is spared; in a state other than Grounded the
    // speed is not looked at and the racer dies.
    if (walker->currentControllerState == ControllerState::Grounded &&
        !(glm::length(walker->GetVelocity()) > kMoveThreshold))
      continue;
    walker->OnDeath();
    ++deathsByCause.laser;
    anyDied = true;
    // The loop carries on after the player's death, so others caught in the same frame still die.
    if (!walker->IsNPC) OnGameOver();
  }
  // Comes after the loop because OnGameOver stops all coroutines, and would cut off an IEDelay
  // started before it.
  if (anyDied) SpawnSoundDead(false);
  return anyDied;
}

void GameplayController::SpawnSoundDead(bool ignorecanSpawnSoundDead) {
  // Passing true gets past a shut gate, but still shuts it again and starts another one-second
  // delay.
  if (!ignorecanSpawnSoundDead && !canSpawnSoundDead) return;
  if (AWPSound)
    if (auto* pool = Oxwelle::Tools::SmartPool::Instance(GetEngine())) pool->Spawn(AWPSound, &transform());
  canSpawnSoundDead = false;
  StartCoroutine(IEDelay());
}

engine::Routine GameplayController::IEDelay() {
  co_await engine::WaitSeconds{1.0};
  canSpawnSoundDead = true;
}

void GameplayController::ShootToTranform(const glm::vec3& pos) {
  if (LaserGun.size() < 2) {
    if (!LaserGun.empty())
      if (auto* gun = LaserGun[0].Get()) gun->ShootToTranform(pos);
    return;
  }
  // Range leaves out its upper bound, so this is gun 0 or gun 1; a third gun would not be picked.
  if (auto* gun = LaserGun[static_cast<size_t>(Rng().Range(0, 2))].Get()) gun->ShootToTranform(pos);
}

engine::Transform* GameplayController::GetRandomAlive() {
  if (listAWC.empty()) return nullptr;
  std::vector<size_t> alive;
  for (size_t i = 0; i < listAWC.size(); ++i) {
    const AdvancedWalkerController* w = listAWC[i].Get();
    if (w && !(w->IsFinish && w->currentControllerState == ControllerState::Death)) alive.push_back(i);
  }
  // With no candidates the draw falls back to the whole list. That list is known to be non-empty
  // here, so n is at least 1 and the index is valid.
  const int n = alive.empty() ? static_cast<int>(listAWC.size()) : static_cast<int>(alive.size());
  const size_t r = static_cast<size_t>(Rng().Range(0, n));
  AdvancedWalkerController* chosen = alive.empty() ? listAWC[r].Get() : listAWC[alive[r]].Get();
  return chosen ? &chosen->transform() : nullptr;
}
