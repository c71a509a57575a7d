#include "src/race/PhaseIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TimeState.h"
#include "engine/ui/Image.h"
#include "src/race/GameplayController.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (auto* o = object.Get(); o && o->activeSelf() != visible) o->SetActive(visible);
}

}  // namespace

float PhaseIndicator::EdgeAlpha() const {
  if (pulseStart < 0.0 || pulseSeconds <= 0.0f) return 0.0f;
  const float t = static_cast<float>(Time().time - pulseStart) / pulseSeconds;
  return pulseAlpha * std::clamp(1.0f - t, 0.0f, 1.0f);
}

void PhaseIndicator::Update() {
  const GameplayController* race = GameplayController::Instance();
  // The sign belongs to the race itself; the end panels and the close-ups have the screen after it.
  const bool racing = race && !race->phaseChanges.empty() &&
                      (race->GameStatus == GAME_STATUS::wait2Play || race->GameStatus == GAME_STATUS::playing);
  const bool green = racing && race->phaseChanges.back().green;
  Show(runSign, racing && green);
  Show(freezeSign, racing && !green);
  if (race && race->phaseChanges.size() != seenChanges) {
    seenChanges = race->phaseChanges.size();
    // The first red is the doll standing behind the barrier, not a turn.
    if (!race->phaseChanges.back().green && seenChanges > 1) pulseStart = Time().time;
  }
  const float alpha = racing ? EdgeAlpha() : 0.0f;
  for (auto& edge : edges)
    if (auto* image = edge.Get()) image->color.a = alpha;
}
