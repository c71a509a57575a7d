/*
 * Plays the home screen by calling the button handlers of HomeController, at most one action per
 * tap interval. Update finds the screen, Arrive opens a record for each new visit, and Act runs
 * the current step: look, browse, close and play when shopping, or look and straight on to play
 * when there is nothing to buy. The last record in visits is filled in as the visit goes on.
 */
#include "src/home/HomeAutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/home/HomeController.h"
#include "src/racers/ChangeModelController.h"
#include "src/state/DataController.h"
#include "src/state/SceneIndex.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

void HomeAutoPlayer::Update() {
  if (GetEngine().ActiveSceneIndex() != static_cast<int>(SceneIndex::Home)) return;
  HomeController* home = GetEngine().FindObjectOfType<HomeController>();
  if (!home) return;
  // A newly loaded home scene brings another HomeController, which is how a new visit is
  // recognised.
  if (visited.Get() != home) Arrive(*home);
  if (Time().unscaledTime < nextTapAt) return;
  nextTapAt = Time().unscaledTime + kTapSeconds;
  Act(*home);
}

void HomeAutoPlayer::Arrive(HomeController& home) {
  visited = &home;
  step = Step::look;
  nextTapAt = Time().unscaledTime + kLookSeconds;
  target = -1;
  taps = 0;
  nlohmann::ordered_json visit;
  if (const DataController* data = DataController::Instance()) {
    const GameData& record = data->gameData;
    visit["gemsBefore"] = record.Gem;
    visit["level"] = record.Level;
    visit["exp"] = record.CurrentEXP;
    visit["currentChar"] = record.CurrentChar;
    visit["owned"] = record.UnlockChar;
  }
  visit["bought"] = nullptr;
  if (!keepEveryRecord) visits.clear();
  visits.push_back(std::move(visit));
}

// Buying character 4 from character 2 opens the panel at about 1.0 s, taps next at 1.3 and 1.6,
// buys at 1.9, closes at 2.2 and plays at 2.5.
void HomeAutoPlayer::Act(HomeController& home) {
  switch (step) {
    case Step::look:
      target = shop ? ChooseCharacter(home) : -1;
      if (target < 0) {
        Leave(home);
        return;
      }
      home.OnBtnSelectCharClick();
      step = Step::browse;
      return;
    case Step::browse:
      Browse(home);
      return;
    case Step::buy:
      Buy(home);
      return;
    case Step::close:
      home.OnBtnSelectCharQuitClick();
      step = Step::play;
      return;
    case Step::play:
      Leave(home);
      return;
    case Step::done:
      return;
  }
}

int HomeAutoPlayer::ChooseCharacter(const HomeController& home) const {
  const DataController* data = DataController::Instance();
  const int count = home.ChangeModelController ? home.ChangeModelController->NumberChar() : 0;
  if (!data) return -1;
  // Having exactly the price is enough, the same test the panel uses to enable its button.
  for (int i = 0; i < count; ++i)
    if (!data->IsUnlockCharacter(i) && data->gameData.Gem >= data->GetCostUnlockChar(i)) return i;
  return -1;
}

void HomeAutoPlayer::Browse(HomeController& home) {
  const int at = home.UICurrentSelectUI;
  if (at == target) {
    Buy(home);
    return;
  }
  const bool forward = at < target;
  const auto& button = forward ? home.goBtnNext : home.goBtnBack;
  // A player taps only the arrows the panel shows; a roster that never gets there is left alone.
  if (!Shown(button) || ++taps > 2 * kRosterSize) {
    Logger().Warning("HomeAutoPlayer: cannot browse to character " + std::to_string(target) +
                     "; buying nothing");
    step = Step::close;
    return;
  }
  if (forward)
    home.OnBtnNextClick();
  else
    home.OnBtnBackClick();
}

void HomeAutoPlayer::Buy(HomeController& home) {
  // The panel is closed next whether or not the purchase goes through.
  step = Step::close;
  const bool offered = Shown(home.goBtnCost) && (!home.btnCost || home.btnCost->IsInteractable());
  if (!offered) return;
  home.OnBtnCostClick();
  // The click handler may refuse, so the purchase is recorded only if the character is now owned.
  const DataController* data = DataController::Instance();
  if (data && data->IsUnlockCharacter(target) && !visits.empty()) visits.back()["bought"] = target;
}

void HomeAutoPlayer::Leave(HomeController& home) {
  // Set before the scene change is requested, so a later frame on this screen cannot press play
  // again.
  step = Step::done;
  if (const DataController* data = DataController::Instance(); data && !visits.empty()) {
    nlohmann::ordered_json& visit = visits.back();
    visit["gemsAfter"] = data->gameData.Gem;
    visit["currentCharAfter"] = data->gameData.CurrentChar;
    visit["ownedAfter"] = data->gameData.UnlockChar;
  }
  home.OnBtnTap2PlayClick();
}
