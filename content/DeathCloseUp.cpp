/*
 * Chooses the camera rig's pivot offset anew on each late update, from the player's state and the
 * race's status.
 */
#include "content/DeathCloseUp.h"

#include "engine/render/CameraRig.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"

void DeathCloseUp::LateUpdate() {
  engine::CameraRig* follow = rig.Get();
  const GameplayController* race = GameplayController::Instance();
  const auto* player = Tessaly::PlayerController::Instance();
  if (!follow || !race || !player || !player->AWC) return;
  // Both must hold: a death while the status is still playing keeps the race offset.
  const bool fallen = player->AWC->currentControllerState == ControllerState::Death &&
                      race->GameStatus != GAME_STATUS::playing;
  follow->offset = fallen ? closeUpOffset : raceOffset;
}
