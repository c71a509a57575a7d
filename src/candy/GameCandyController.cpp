/*
 * Runs one carving game: the needle advances along its path while the finger is down, and each
 * hold is timed against two warnings and a crack. Update drives the hold timer and the countdown,
 * either of which can lose the game through BreakAll, while OnBreakIndex pops pieces and wins at
 * the last one. isPlaying is cleared before the screen is told of either result, so a game ends
 * only once. DoStartGame must run first to set the countdown and allow play.
 */
#include "src/candy/GameCandyController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tweens.h"
#include "src/candy/CandyOutScript.h"
#include "src/candy/UIGameCandyController.h"

engine::Ref<GameCandyController> GameCandyController::_instance;

namespace {

// Strength and length of the two warnings: a medium impact, then a heavy one.
constexpr float kMediumStrength = 0.5f;
constexpr float kHeavyStrength = 1.0f;
constexpr float kImpactSeconds = 0.05f;

// Where the lid ends up when lifted: a world position, paired with a local rotation.
const glm::vec3 kCoverAwayPosition{2.75f, 3.46f, -11.71f};
const glm::vec3 kCoverAwayEuler{-17.824f, 76.442f, -162.184f};

// Switches the nail's parent object rather than the nail itself; a nail without a parent is left
// as it is.
void SetNailShown(const engine::Ref<engine::Transform>& nail, bool shown) {
  if (!nail) return;
  if (auto* holder = nail->parent()) holder->gameObject().SetActive(shown);
}

}  // namespace

void GameCandyController::Awake() {
  _instance = this;
  CurrentInCandyIndex = 0;
  SetNailShown(Nail, false);
}

void GameCandyController::Start() {
  // Haptics assigned before Start are kept.
  if (Haptics) return;
  if (auto* platform = GetEngine().GetSystem<engine::PlatformServices>()) Haptics = &platform->GetHaptics();
}

void GameCandyController::Update() {
  const float dt = static_cast<float>(Time().deltaTime);
  if (countingTime && isPlaying) CountHold(dt);
  // isPlaying is read again because a crack in CountHold may just have cleared it; otherwise the
  // countdown could end the same game a second time in this update.
  if (isPlaying) CountDown(dt);
}

// NailState makes each stage fire once per hold and in order. The checks are separate rather than
// else branches, so one long frame can pass through several stages.
void GameCandyController::CountHold(float dt) {
  TimeCount += dt;
  if (TimeCount > kFirstShakeSeconds && NailState == 0) {
    NailState = 1;
    if (animator) animator->SetTrigger("Shake0");
    if (Haptics) Haptics->Vibrate(kMediumStrength, kImpactSeconds);
    if (auto* screen = UIGameCandyController::Instance()) screen->ShowHoldWarning(1);
  }
  if (TimeCount > kSecondShakeSeconds && NailState == 1) {
    NailState = 2;
    if (animator) animator->SetTrigger("Shake1");
    if (Haptics) Haptics->Vibrate(kHeavyStrength, kImpactSeconds);
    if (auto* screen = UIGameCandyController::Instance()) screen->ShowHoldWarning(2);
  }
  if (TimeCount > kCrackSeconds && NailState == 2) {
    if (animator) animator->SetTrigger("Die");
    NailState = 3;
    isPlaying = false;
    BreakAll();
  }
}

void GameCandyController::CountDown(float dt) {
  GameTimeCountDown -= dt;
  ShowTextTime();
  if (GameTimeCountDown <= 0.0f) {
    // FormatTime already hides a negative rest, but CandyAutoPlayer works out the game's length
    // from this field, so it must end at exactly 0.
    GameTimeCountDown = 0.0f;
    ShowTextTime();
    isPlaying = false;
    BreakAll();
  }
}

void GameCandyController::DoStartGame() {
  TimeCount = 0.0f;
  SetNailShown(Nail, true);
  GameTimeCountDown = kGameSeconds;
  LiftCover();
  isPlaying = true;
}

void GameCandyController::LiftCover() {
  if (!Cover) return;
  engine::Transform& lid = Cover->transform();
  engine::TweenMove(lid, kCoverAwayPosition, kCoverSeconds);
  // The callback holds its own reference and tests it, since the cover may be destroyed during the
  // tween. Both tweens last kCoverSeconds, so the lid has also finished moving by the time it is
  // hidden.
  engine::Ref<engine::GameObject> cover = Cover;
  engine::TweenLocalRotate(lid, kCoverAwayEuler, kCoverSeconds).OnComplete([cover] {
    if (cover) cover->SetActive(false);
  });
}

// Each press starts the count and the warnings afresh, so short holds never add up to a crack.
void GameCandyController::OnPonterDown() {
  if (animator) animator->Play("Normal");
  NailState = 0;
  TimeCount = 0.0f;
  if (tweenPath) tweenPath->Resume();
  countingTime = true;
}

// TimeCount keeps its value until the next press, so the length of the finished hold can still be
// read.
void GameCandyController::OnPonterUp() {
  if (tweenPath) tweenPath->Pause();
  countingTime = false;
  if (animator) animator->Play("Normal");
}

void GameCandyController::OnBreakIndex(int32_t Index) {
  // An empty list gives -1, so the check below then rejects every index.
  const int last = static_cast<int>(candyOutScripts.size()) - 1;
  if (Index < 0 || Index > last) {
    Logger().Error("GameCandyController: break point " + std::to_string(Index) + " has no candy piece");
    return;
  }
  const int lastFracture = std::max(static_cast<int>(fractureGeometries.size()) - 1, 0);
  // Advances with each accepted point, whether or not a piece pops. With three geometries it goes
  // 0, 1, 2 and then stays at 2, so BreakAll still finds one to fracture.
  CurrentInCandyIndex = std::min(CurrentInCandyIndex + 1, lastFracture);
  CandyOutScript* piece = candyOutScripts[static_cast<size_t>(Index)].Get();
  if (piece && piece->DoBreak()) {
    if (auto* screen = UIGameCandyController::Instance()) screen->SetActiveCrackNail(true);
    StartCoroutine(IEHideCrackNail());
    if (LastPoint) LastPoint->SetActive(true);
  }
  // A point reached in the same step as a crack must not turn the lost game into a win.
  if (Index == last && isPlaying) {
    isPlaying = false;
    Logger().Info("Game WIn");
    if (auto* screen = UIGameCandyController::Instance()) screen->OnGameWin();
  }
}

engine::Routine GameCandyController::IEHideCrackNail() {
  // Waits in real time, so the flash ends even when game time is slowed. The screen is looked up
  // after the wait because it may have gone by then.
  co_await engine::WaitRealSeconds{kCrackFlashSeconds};
  if (auto* screen = UIGameCandyController::Instance()) screen->SetActiveCrackNail(false);
}

void GameCandyController::BreakAll() {
  Logger().Info("Broken");
  if (tweenPath) tweenPath->Pause();
  // The index can still be out of range when there are no geometries; the fracture is then skipped
  // and the loss is reported all the same.
  if (CurrentInCandyIndex >= 0 && CurrentInCandyIndex < static_cast<int>(fractureGeometries.size())) {
    auto& piece = fractureGeometries[static_cast<size_t>(CurrentInCandyIndex)];
    if (piece && Nail) piece->Fracture(Nail->position());
  }
  if (goBlood) goBlood->SetActive(true);
  if (auto* screen = UIGameCandyController::Instance()) screen->OnGameOver();
}

void GameCandyController::ShowTextTime() {
  if (auto* screen = UIGameCandyController::Instance()) screen->SetTextTimer(FormatTime(GameTimeCountDown));
}

// Whole seconds are not split into minutes: 75.5 gives "75:50" and 12.345 gives "12:34". Cutting
// off instead of rounding keeps the second part at 99 or below, and negative input shows "00:00".
std::string GameCandyController::FormatTime(float seconds) {
  const float clamped = std::max(seconds, 0.0f);
  const int whole = static_cast<int>(clamped);
  const int hundredths = static_cast<int>((clamped - static_cast<float>(whole)) * 100.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole, hundredths);
  return text;
}
