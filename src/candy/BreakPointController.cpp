#include "src/candy/BreakPointController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/candy/GameCandyController.h"

void BreakPointController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kNailTag)) return;
  // Off first: the point fires once even if the carving's answer ends the game or the scene.
  gameObject().SetActive(false);
  if (auto* candy = GameCandyController::Instance()) candy->OnBreakIndex(Index);
}
