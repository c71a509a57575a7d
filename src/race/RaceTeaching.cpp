/*
 * Follows the race's light changes and the player's input as a small state machine and shows one
 * of two hints until the lesson is learned. Start loads the stored result, Update tracks the
 * flags, and Learn hides both hints and stores the result, after which Update returns at once.
 */
#include "src/race/RaceTeaching.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (auto* o = object.Get(); o && o->activeSelf() != visible) o->SetActive(visible);
}

}  // namespace

void RaceTeaching::Start() {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  learned = platform && platform->Prefs().GetInt(kPrefKey, 0) == 1;
  ShowHints(false, false);
}

void RaceTeaching::Learn() {
  learned = true;
  ShowHints(false, false);
  if (auto* platform = GetEngine().GetSystem<engine::PlatformServices>()) {
    platform->Prefs().SetInt(kPrefKey, 1);
    platform->Prefs().Save();
  }
}

void RaceTeaching::ShowHints(bool hold, bool release) {
  Show(holdHint, hold);
  Show(releaseHint, release);
}

void RaceTeaching::Update() {
  if (learned) return;
  const GameplayController* race = GameplayController::Instance();
  auto* player = Tessaly::PlayerController::Instance();
  const AdvancedWalkerController* walker = player ? player->AWC.Get() : nullptr;
  const bool alive = walker && walker->currentControllerState != ControllerState::Death;
  // Death or a race not in play drops the current red phase, so dying in red cannot teach;
  // ranInGreen is kept.
  if (!race || race->GameStatus != GAME_STATUS::playing || race->phaseChanges.empty() || !alive) {
    ShowHints(false, false);
    inRed = false;
    return;
  }
  const bool green = race->phaseChanges.back().green;
  const bool holding = glm::length(player->VectorVelocity()) > 0.0f;
  if (green) {
    // A red phase lived through to its end after running: the lesson is learned.
    if (inRed && redAfterRun) return Learn();
    inRed = false;
    ranInGreen |= holding;
  } else if (!inRed) {
    inRed = true;
    // Fixed as red begins. A red before any run leaves it false, so the next green teaches
    // nothing; run in that green, survive the next red, and the green after it calls Learn.
    redAfterRun = ranInGreen;
  }
  ShowHints(green, !green);
}
