/*
 * Connects scene callbacks and player commands to three components: the walker, with its movement
 * and life state, the input, with direction and jump flag, and the model switcher. Awake looks up
 * the references that Start and the handlers use. canDie ties collisions to rebirth: OnReBorn
 * clears it and DelayTrigger sets it again after the grace time.
 */
#include "src/racers/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/AnimationControl.h"
#include "src/racers/ChangeModelController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/state/DataController.h"

namespace Tessaly {

void PlayerController::Awake() {
  Singleton::Awake();
  if (!AWC) AWC = GetComponent<AdvancedWalkerController>();
  if (!CharacterInput) CharacterInput = GetComponent<CharacterKeyboardInput>();
  // The leading :: picks the global component type, because the member of the same name hides it
  // inside this class.
  if (!ChangeModelController) ChangeModelController = GetComponent<::ChangeModelController>();
}

void PlayerController::Start() {
  canDie = true;
  if (auto* walker = AWC.Get()) walker->IsNPC = false;
  int index = 0;
  // A trial value of -1 means no trial: with CharacterTryByAds -1 and CurrentChar 3 the index is
  // 3, with a trial of 5 it is 5. Without a DataController it stays 0.
  if (const DataController* data = DataController::Instance())
    index = data->CharacterTryByAds != -1 ? data->CharacterTryByAds : data->gameData.CurrentChar;
  if (auto* models = ChangeModelController.Get()) {
    models->ChangeModel(index, true);
    models->HideRed();
  }
}

void PlayerController::OnMove(const glm::vec2& direction) { SetVectorVelocity(direction); }

glm::vec2 PlayerController::VectorVelocity() const {
  return CharacterInput ? CharacterInput->direction : glm::vec2(0.0f);
}

void PlayerController::SetVectorVelocity(const glm::vec2& value) {
  if (auto* input = CharacterInput.Get()) input->direction = value;
}

void PlayerController::OnJump() {
  AdvancedWalkerController* walker = AWC.Get();
  CharacterKeyboardInput* input = CharacterInput.Get();
  if (!walker || !input || !walker->IsGrounded()) return;
  // The flag stays set until the delayed ReleaseJump clears it, so one request acts like a briefly
  // held key.
  input->isJump = true;
  Invoke(
      "ReleaseJump", [this] { ReleaseJump(); }, kJumpPulse);
}

void PlayerController::ReleaseJump() {
  if (auto* input = CharacterInput.Get()) input->isJump = false;
}

void PlayerController::OnDance() {
  if (auto* walker = AWC.Get()) walker->OnDance();
}

// Unlike a deadly collision, this path does not check canDie and does not itself count the death
// or report a game over.
void PlayerController::OnDeath() {
  if (auto* walker = AWC.Get()) walker->OnDeath();
}

void PlayerController::OnShowRedOutLine() {
  if (auto* models = ChangeModelController.Get()) models->ShowRed();
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  AdvancedWalkerController* walker = AWC.Get();
  if (walker && other.gameObject().CompareTag("FinishTag") && !walker->IsFinish) walker->IsFinish = true;
}

void PlayerController::OnCollisionEnter(engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject();
  AdvancedWalkerController* walker = AWC.Get();
  if (!other || !walker || !other->CompareTag("DeadTrigger")) return;
  // Checked before any effect, so a hit during the rebirth grace or in the Death state adds no
  // count, sound or game over.
  if (!canDie || walker->currentControllerState == ControllerState::Death) return;
  walker->OnDeath();
  if (auto* race = GameplayController::Instance()) {
    ++race->deathsByCause.obstacle;
    race->PlayElectricSound();
    race->OnGameOver();
  }
}

void PlayerController::OnReBorn() {
  AdvancedWalkerController* walker = AWC.Get();
  if (auto* models = ChangeModelController.Get()) models->HideRed();
  if (walker) {
    walker->currentControllerState = ControllerState::Grounded;
    if (!walker->AnimationControl) walker->AnimationControl = walker->GetComponent<AnimationControl>();
    if (auto* animation = walker->AnimationControl.Get()) animation->OnReBorn();
    walker->ResetSavedVelocity();
  }
  // The routine sets canDie only after its wait, so the clear on the next line is not undone at
  // once.
  StartCoroutine(DelayTrigger());
  canDie = false;
}

engine::Routine PlayerController::DelayTrigger() {
  co_await engine::WaitSeconds{kRebirthGrace};
  canDie = true;
}

void PlayerController::OnDoubleJump(int32_t) {}

void PlayerController::OnChangeWeapon() {}

}  // namespace Tessaly
