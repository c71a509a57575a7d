/*
 * Plays the candy minigame as a state machine advanced by Update: wait and press play, alternate
 * holds and pauses, note the outcome, then press a panel button. A new screen instance restarts it
 * through Arrive. StartRecord appends the entry that the later steps fill through candies.back(),
 * so it must run before carving begins. The first look is timed in unscaled time, the holds in
 * game time.
 */
#include "src/candy/CandyAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "src/candy/GameCandyController.h"
#include "src/candy/UIGameCandyController.h"
#include "src/state/DataController.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

/// Seconds to the millisecond, so the record reads plainly.
double RoundToMilliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

void CandyAutoPlayer::Update() {
  // Must come before Arrive: a new screen may already exist in the update that finds the old one
  // gone, and once visited points to it the pending record could not be closed.
  FinishLeftCandy();
  UIGameCandyController* screen = UIGameCandyController::Instance();
  if (!screen) return;
  if (visited.Get() != screen) Arrive(*screen);
  switch (step) {
    case Step::look:
      if (Time().unscaledTime < lookUntil || !Shown(screen->BtnPlay)) return;
      StartRecord();
      screen->OnBtnPlayClick();
      step = Step::carve;
      // Counts as a release, so the first hold starts pauseSeconds after play.
      fingerSince = Time().time;
      return;
    case Step::carve:
      Carve(*screen);
      return;
    case Step::panel:
      LeavePanel(*screen);
      return;
    case Step::left:
      return;
  }
}

void CandyAutoPlayer::Arrive(UIGameCandyController& screen) {
  visited = &screen;
  step = Step::look;
  lookUntil = Time().unscaledTime + kLookSeconds;
  fingerDown = false;
  holds = 0;
  longestHold = 0.0f;
  panel.Reset();
  const DataController* data = DataController::Instance();
  gemsOnArrival = data ? data->gameData.Gem : 0;
}

void CandyAutoPlayer::StartRecord() {
  const DataController* data = DataController::Instance();
  nlohmann::ordered_json entry;
  entry["shape"] = data ? data->RandomCandy : 0;
  entry["outcome"] = nullptr;
  entry["time"] = nullptr;
  entry["holds"] = 0;
  entry["longestHold"] = 0.0;
  entry["button"] = nullptr;
  entry["gemsBefore"] = gemsOnArrival;
  entry["gemsAfter"] = nullptr;
  if (!keepEveryRecord) candies.clear();
  candies.push_back(std::move(entry));
}

double CandyAutoPlayer::HoldSeconds() const {
  constexpr double kShortest = 0.05;
  const double longest = GameCandyController::kCrackSeconds - kHoldMargin;
  // A request of 0.01 becomes 0.05, and one beyond the limit stops kHoldMargin short of the crack.
  return std::clamp(static_cast<double>(holdSeconds), kShortest, longest);
}

void CandyAutoPlayer::Carve(UIGameCandyController& screen) {
  const GameCandyController* candy = GameCandyController::Instance();
  // Sampled on each carving update, because the next press sets TimeCount back to 0.
  if (candy) longestHold = std::max(longestHold, candy->TimeCount);
  const bool won = Shown(screen.goGameWin);
  if (won || Shown(screen.goGameOver)) {
    if (fingerDown) Touch(screen, false);
    RecordOutcome(won ? "win" : "lose");
    step = Step::panel;
    return;
  }
  // Cracked: the lose panel follows in a moment; the finger comes off meanwhile.
  if (candy && !candy->isPlaying) {
    if (fingerDown) Touch(screen, false);
    return;
  }
  const double now = Time().time;
  // With a pause of 0.3 and an effective hold of 1.2, the finger goes down 0.3 seconds after play,
  // up at 1.5 and down again at 1.8, each at the first update that reaches the mark.
  if (fingerDown && now - fingerSince >= HoldSeconds()) {
    Touch(screen, false);
    fingerSince = now;
  } else if (!fingerDown && now - fingerSince >= std::max(pauseSeconds, 0.0f)) {
    Touch(screen, true);
    fingerSince = now;
    ++holds;
  }
}

void CandyAutoPlayer::Touch(UIGameCandyController& screen, bool down) {
  fingerDown = down;
  engine::Input* input = GetEngine().GetSystem<engine::Input>();
  if (input && GetEngine().GetSystem<engine::EventSystem>()) {
    // On a screen of 1000 by 2000 the finger lands at (500, 1250).
    const glm::vec2 at = input->screenSize() * glm::vec2(kTouchAcross, kTouchUp);
    input->QueueTouch(0, at, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended);
  } else if (down) {
    screen.OnPonterDown();
  } else {
    screen.OnPonterUp();
  }
}

// Needs the entry made by StartRecord. A game lost on time records the full kGameSeconds, since
// the countdown is set to 0 at its end.
void CandyAutoPlayer::RecordOutcome(const char* outcome) {
  nlohmann::ordered_json& entry = candies.back();
  const GameCandyController* candy = GameCandyController::Instance();
  entry["outcome"] = outcome;
  // The countdown stops with the game, so what it has used is the game's length.
  entry["time"] = candy ? RoundToMilliseconds(GameCandyController::kGameSeconds - candy->GameTimeCountDown) : 0.0;
  entry["holds"] = holds;
  entry["longestHold"] = RoundToMilliseconds(longestHold);
}

void CandyAutoPlayer::LeavePanel(UIGameCandyController& screen) {
  const bool won = Shown(screen.goGameWin);
  if (!won && !Shown(screen.goGameOver)) return;
  const AutoPlayerPanel::Press press = panel.Next(GetEngine(), won && doubleReward);
  if (press == AutoPlayerPanel::Press::nothing) return;
  const char* button = !won ? "home" : press == AutoPlayerPanel::Press::video ? "x2Candy" : "collect";
  candies.back()["button"] = button;
  if (!won)
    screen.OnBtnHomeClick();
  else if (press == AutoPlayerPanel::Press::video)
    screen.OnBtnCollectx2Click();
  else
    screen.OnBtnCollectClick();
  // The gems are not read yet, because the reward may still be on its way; the step stays on panel
  // until the screen has gone.
  leftPending = true;
}

void CandyAutoPlayer::FinishLeftCandy() {
  // visited is empty once the screen it referred to is gone, which marks the moment to close the
  // record.
  if (!leftPending || visited) return;
  leftPending = false;
  step = Step::left;
  if (const DataController* data = DataController::Instance())
    candies.back()["gemsAfter"] = data->gameData.Gem;
}
