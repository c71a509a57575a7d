/*
 * This is the racer's side of its dealings with the race: its name and ranking record, its death
 * and its dance. SetUpName has to run before SetFinishDistance, because NameID is the key under
 * which the record is added and later found. OnDeath sets the Death state, which
 * DetermineControllerState then keeps, and starts IEFixAniPos to clear the blood away later.
 */
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/AnimationControl.h"
#include "src/racers/PlayerController.h"
#include "src/racers/TextMesh.h"

namespace {
// Computer racers are called "Player000" to "Player455".
constexpr int kNameCount = 456;
// The laser aims at the racer's chest, this far above its feet.
constexpr float kShotHeight = 1.3f;
// The death pose needs this long before the model can be back up.
constexpr double kFixAniPosDelay = 0.4;
// The blood stays this long after the model is back up.
constexpr double kBloodLinger = 2.4;

std::string NumberedName(int number) {
  char text[24];
  // Three digits is a minimum width: 7 gives "Player007", and numbers past 999 simply grow longer.
  // The buffer has room for any int.
  std::snprintf(text, sizeof text, "Player%03d", number);
  return text;
}

bool AnyNameFree(const GameplayController& race) {
  for (int n = 0; n < kNameCount; ++n)
    if (!race.HasRanking(NumberedName(n))) return true;
  return false;
}
}  // namespace

void AdvancedWalkerController::OnDeath() {
  // The tag is hidden before the check for an earlier death, so a repeated call still hides it but
  // sets off nothing else.
  if (IsNPC)
    if (engine::Transform* tag = NameTag()) tag->gameObject().SetActive(false);
  if (currentControllerState == ControllerState::Death) return;
  if (!IsNPC)
    if (auto* player = GetComponent<Tessaly::PlayerController>()) player->OnShowRedOutLine();
  // Set before the effects below, so a further call made while they run returns early.
  currentControllerState = ControllerState::Death;
  if (!AnimationControl) AnimationControl = GetComponent<::AnimationControl>();
  if (auto* animation = AnimationControl.Get()) animation->OnDeath();
  if (auto* blood = Bloodpf.Get()) blood->SetActive(true);
  if (auto* race = GameplayController::Instance()) {
    const glm::vec3 position = transform().position();
    race->ShootToTranform({position.x, position.y + kShotHeight, position.z});
  }
  StartCoroutine(IEFixAniPos());
}

// This only waits for the model to rise and does not move it. The blood stays for at least 2.8 s
// (0.4 + 2.4), plus however long the model takes to reach kModelStandHeight. Without a model the
// middle wait is skipped.
engine::Routine AdvancedWalkerController::IEFixAniPos() {
  co_await engine::WaitSeconds{kFixAniPosDelay};
  while (tfModel && tfModel->localPosition().y < kModelStandHeight) co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{kBloodLinger};
  if (auto* blood = Bloodpf.Get()) blood->SetActive(false);
}

void AdvancedWalkerController::OnDance() {
  if (auto* animation = AnimationControl.Get()) animation->OnDance();
}

engine::Transform* AdvancedWalkerController::NameTag() const {
  const engine::Transform& root = tfRoot ? *tfRoot : transform();
  // The tag is found by position, as the root's second child, so reordering the racer's children
  // would make this return the wrong one.
  return root.childCount() > 1 ? root.GetChild(1) : nullptr;
}

std::string AdvancedWalkerController::PickNameID() const {
  GameplayController* race = GameplayController::Instance();
  for (int misses = 1;; ++misses) {
    std::string name = NumberedName(Rng().Range(0, kNameCount));
    if (!race || !race->HasRanking(name)) return name;
    // Random draws repeat, so a run of misses does not prove that the names are used up. The full
    // scan is costly and runs only once per 456 misses.
    if (misses % kNameCount == 0 && !AnyNameFree(*race)) break;
  }
  // More racers than names: carry on past the usual numbers rather than draw for ever.
  Logger().Error("Every racer name is taken; '" + gameObject().name() + "' gets a number beyond " +
                 std::to_string(kNameCount - 1));
  // The race cannot be null here, as the loop above is left by its break only when a race exists.
  for (int n = kNameCount;; ++n)
    if (!race->HasRanking(NumberedName(n))) return NumberedName(n);
}

void AdvancedWalkerController::SetUpName() {
  NameID = PickNameID();
  if (!IsNPC) NameID = "YOU";
  GameplayController* race = GameplayController::Instance();
  // Added as soon as the name is picked, so the next racer's PickNameID finds it taken.
  if (race) race->AddRanking(NameID, PlayerRecord{});
  if (!IsNPC) return;
  engine::Transform* tag = NameTag();
  if (!tag) return;
  if (tag->childCount() > 0)
    if (auto* flag = tag->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>())
      flag->sprite = race ? race->GetRandomSprite() : std::string();
  if (tag->childCount() > 1)
    if (auto* label = tag->GetChild(1)->gameObject().GetComponent<TextMesh>()) label->text = NameID;
}

void AdvancedWalkerController::SetFinishDistance() {
  GameplayController* race = GameplayController::Instance();
  PlayerRecord* record = race ? race->FindRanking(NameID) : nullptr;
  if (!record) return;
  record->TimeCount = timeCount;
  record->isFinish = IsFinish;
  // Finishing outranks dying: a racer across the line is recorded as alive with no distance left,
  // whatever its state.
  if (IsFinish) {
    record->Distance = 0.0f;
    record->isDeath = false;
    return;
  }
  if (const engine::Transform* finish = race->FinishTag.Get())
    record->Distance = std::abs(transform().position().z - finish->position().z);
  record->isDeath = currentControllerState == ControllerState::Death;
}
