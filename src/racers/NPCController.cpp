/*
 * Drives a computer racer by writing a direction and a jump flag into its input source. A
 * coroutine wanders during the countdown and then makes race decisions, both paced by Time2Action,
 * which counts down by the frame time and lets a new decision through at zero. The obstacle check
 * sets the same timer, so its choice holds back the routine until it runs out. Trigger and
 * collision callbacks handle the finish line and death.
 */
#include "src/racers/NPCController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TimeState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"

namespace {
constexpr double kJumpPulse = 0.1;  // seconds the jump key stays down for one jump
}  // namespace

void NPCController::Awake() {
  // A reference that is already set is kept; the object's own component is just the fallback.
  if (!AWC) AWC = GetComponent<AdvancedWalkerController>();
  if (!CharacterInput) CharacterInput = GetComponent<CharacterKeyboardInput>();
}

void NPCController::Start() {
  if (auto* input = CharacterInput.Get()) input->isNPC = true;
  if (auto* walker = AWC.Get()) walker->IsNPC = true;
  // The routine begins by waiting a frame, so LeftRight is drawn before the first decision.
  behaviour_ = StartCoroutine(NPCBehavier());
  LeftRight = Rng().Range(0.0f, 1.0f) < 0.5f ? -1 : 1;
}

void NPCController::ContinueGame() {
  // Two routines running together would both count Time2Action down, so the old one is stopped
  // first.
  StopCoroutine(behaviour_);
  behaviour_ = StartCoroutine(NPCBehavier());
}

GAME_STATUS NPCController::Status() const {
  const GameplayController* race = GameplayController::Instance();
  // Without a race the status is gameOver, which ends both loops of the routine.
  return race ? race->GameStatus : GAME_STATUS::gameOver;
}

engine::Routine NPCController::NPCBehavier() {
  co_await engine::NextFrame{};
  while (Status() == GAME_STATUS::wait2Play) {
    GetAction();
    co_await engine::NextFrame{};
  }
  // Drops what is left of the last countdown decision, up to 2 s, so the racer makes its first
  // race decision in this same frame.
  Time2Action = 0.0f;
  while (Status() == GAME_STATUS::playing) {
    GetActionInGame();
    co_await engine::NextFrame{};
  }
}

glm::vec2 NPCController::Draw(float xMin, float xMax, float yMin, float yMax) {
  // Sideways first, then forward: the order of the draws is part of a seeded run.
  const float x = Rng().Range(xMin, xMax);
  const float y = Rng().Range(yMin, yMax);
  return {x, y};
}

void NPCController::GetAction() {
  Time2Action -= static_cast<float>(Time().deltaTime);
  if (Time2Action <= 0.0f) DoWhatEver(-0.1f);
}

void NPCController::DoWhatEver(float delY) {
  SetVectorVelocity(Draw(-1.0f, 1.0f, delY, 1.0f));
  if (Rng().Range(0.0f, 1.0f) < 0.4f) OnJump();
  Time2Action = Rng().Range(1.0f, 2.0f);
}

void NPCController::GetActionInGame() {
  Time2Action -= static_cast<float>(Time().deltaTime);
  if (Time2Action > 0.0f) return;
  const AdvancedWalkerController* walker = AWC.Get();
  // Tested before the race is looked up, so a finished racer wanders whatever the doll is doing.
  if (walker && walker->IsFinish) {
    DoWhatEver(-0.1f);
    return;
  }
  const GameplayController* race = GameplayController::Instance();
  if (!race) return;
  const float remain = race->TimeRemainToStop;
  if (!race->IsBossAllowMoving) {
    dir = glm::vec2(0.0f);
    Time2Action = Rng().Range(0.1f, 0.3f);
  } else if (remain < 0.1f) {
    // Draws of 85 and above keep running, the rest stop. Time2Action is not renewed here, so the
    // choice is made again next frame.
    const int number = Rng().Range(0, 100);
    dir = number > 84 ? Draw(-0.2f, 0.2f, 0.7f, 1.0f) : glm::vec2(0.0f);
  } else if (remain > 1.0f) {
    // A hold of 0.3 s begun with 1.05 s left ends at about 0.75 s, well before the stopping
    // decisions of the last 0.1 s.
    Time2Action = Rng().Range(0.1f, 0.3f);
    const int number = Rng().Range(0, 100);
    dir = Draw(-0.2f, 0.2f, 0.7f, 1.0f);
    if (number >= 95) OnJump();
  } else {
    // From 1.0 s down to 0.1 s the racer keeps running, with no hold and no jump.
    dir = Draw(-0.2f, 0.2f, 0.7f, 1.0f);
  }
  SetVectorVelocity(dir);
}

void NPCController::OnJump() {
  const AdvancedWalkerController* walker = AWC.Get();
  CharacterKeyboardInput* input = CharacterInput.Get();
  // A jump asked for in the air is dropped, not kept for the landing.
  if (!walker || !input || !walker->IsGrounded()) return;
  input->isJump = true;
  Invoke(
      "ReleaseJump", [this] { ReleaseJump(); }, kJumpPulse);
}

void NPCController::ReleaseJump() {
  if (auto* input = CharacterInput.Get()) input->isJump = false;
}

void NPCController::OnMove(const glm::vec2& direction) { SetVectorVelocity(direction); }

void NPCController::OnDeath() {
  if (auto* walker = AWC.Get()) walker->OnDeath();
}

void NPCController::OnDoubleJump(int32_t) {}

void NPCController::OnChangeWeapon() {}

glm::vec2 NPCController::VectorVelocity() const {
  return CharacterInput ? CharacterInput->direction : glm::vec2(0.0f);
}

void NPCController::SetVectorVelocity(const glm::vec2& value) {
  if (auto* input = CharacterInput.Get()) input->direction = value;
}

void NPCController::OnTriggerEnter(engine::Collider& other) {
  AdvancedWalkerController* walker = AWC.Get();
  if (!walker || !other.gameObject().CompareTag("FinishTag")) return;
  // The first contact just marks the racer as finished, and GetActionInGame wanders from its next
  // decision on. A later contact picks a new direction at once, with a forward part from 0 to 1,
  // so never backwards.
  if (walker->IsFinish)
    DoWhatEver(0.0f);
  else
    walker->IsFinish = true;
}

void NPCController::OnCollisionEnter(engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject();
  AdvancedWalkerController* walker = AWC.Get();
  if (!other || !walker || !other->CompareTag("DeadTrigger")) return;
  // Further contacts while the racer is in the Death state must not add to the death count or
  // replay the sound.
  if (walker->currentControllerState == ControllerState::Death) return;
  walker->OnDeath();
  if (auto* race = GameplayController::Instance()) {
    ++race->deathsByCause.obstacle;
    race->PlayElectricSound();
  }
}
