/*
 * Connects the home screen's buttons and labels to the progress record in DataController.
 * UICurrentSelectUI is the character shown in the selection panel, and the panel's buttons, price
 * and purchase all work from it. It differs from the record's CurrentChar while a character that
 * is not owned is on view, and from CharacterTryByAds, the character lent for a free trial. In
 * both CharacterTryByAds and AdsChar, -1 means none. Handlers change the record first and redraw
 * afterwards, because the redraw methods read the record.
 */
#include "src/home/HomeController.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/home/GrayAllImage.h"
#include "src/racers/ChangeModelController.h"
#include "src/services/AdsController.h"
#include "src/state/DataController.h"
#include "src/state/SceneIndex.h"

void HomeController::Start() {
  DataController* data = Data();
  if (!data) return;
  SetUpUI();
  InitCharacter(data->gameData.CurrentChar);
  UICurrentSelectUI = data->gameData.CurrentChar;
  if (auto* ads = AdsController::Instance()) ads->ShowBannerAds();
  ShowOfferBadge();
  // Coming home ends any free trial.
  data->CharacterTryByAds = -1;
}

// The bar's width is CurrentEXP's share of kExpPerBar times kBarWidth, so half the experience
// gives half the width. The cast to float comes before the division to keep the fraction.
void HomeController::SetUpUI() {
  DataController* data = Data();
  if (!data) return;
  SetTextGem();
  const int level = data->gameData.Level;
  if (auto* label = txtLevelCurrent.Get()) label->text = std::to_string(level);
  if (auto* label = txtLevelNext.Get()) label->text = std::to_string(level + 1);
  // Not clamped: the bar shows whatever the record holds.
  if (auto* bar = imgProgressBar ? imgProgressBar->rectTransform() : nullptr)
    bar->SetSizeDelta({static_cast<float>(data->gameData.CurrentEXP) / kExpPerBar * kBarWidth, kBarHeight});
}

void HomeController::SetTextGem() {
  DataController* data = Data();
  if (!data) return;
  if (auto* icon = goGemIcon.Get()) ForceUpdateIcon(*icon);
  ForceUpdateText(std::to_string(data->gameData.Gem), {txtGem});
}

void HomeController::InitCharacter(int index) { ShowCharacter(index, true); }

// Plays one pulse: from normal size up to kPulseScale and, when that tween completes, back to
// normal.
void HomeController::ForceUpdateIcon(engine::GameObject& goIcon) {
  engine::Transform& icon = goIcon.transform();
  icon.SetLocalScale(glm::vec3(1.0f));
  // The object may be destroyed before the first half ends; the Ref then comes back empty and the
  // second half is skipped.
  engine::Ref<engine::Transform> target(icon);
  engine::TweenScale(icon, {kPulseScale, kPulseScale, 1.0f}, kPulseSeconds).OnComplete([target] {
    if (auto* t = target.Get()) engine::TweenScale(*t, glm::vec3(1.0f), kPulseSeconds);
  });
}

void HomeController::ForceUpdateText(const std::string& text,
                                     const std::vector<engine::Ref<engine::Text>>& txt) {
  for (const auto& ref : txt) {
    engine::Text* label = ref.Get();
    if (!label) continue;
    // Stops a pulse that is still running and returns to normal size, so quick changes of the
    // number do not leave two pulses working on one label.
    engine::KillTweens(label->transform());
    label->transform().SetLocalScale(glm::vec3(1.0f));
    label->text = text;
    ForceUpdateIcon(label->gameObject());
  }
}

void HomeController::OnBtnSelectCharClick() {
  DataController* data = Data();
  if (!data) return;
  SetActive(goUI, false);
  SetActive(goUISelectChar, true);
  MoveCamera(kPanelCameraPosition, kPanelCameraAngles);
  // The character on offer comes first, in its normal look even though it is not owned.
  const GameData& record = data->gameData;
  // Must be set before CheckSelectCharButton, which reads it to choose the buttons and the price.
  UICurrentSelectUI = record.AdsChar != -1 ? record.AdsChar : record.CurrentChar;
  ShowCharacter(UICurrentSelectUI, true);
  CheckSelectCharButton();
}

void HomeController::OnBtnSelectCharQuitClick() {
  DataController* data = Data();
  if (!data) return;
  SetActive(goUI, true);
  SetActive(goUISelectChar, false);
  MoveCamera(kHomeCameraPosition, kHomeCameraAngles);
  // A running trial goes before the player's own character, so leaving the panel shows the one
  // that was lent.
  ShowCharacter(data->CharacterTryByAds != -1 ? data->CharacterTryByAds : data->gameData.CurrentChar, true);
  ShowOfferBadge();
}

void HomeController::OnBtnNextClick() { Browse(1); }

void HomeController::OnBtnBackClick() { Browse(-1); }

// Moves the panel one character on or back. Without a ChangeModelController the count is 0, so
// every step is refused.
void HomeController::Browse(int step) {
  DataController* data = Data();
  const int count = ChangeModelController ? ChangeModelController->NumberChar() : 0;
  const int index = UICurrentSelectUI + step;
  if (!data) return;
  // The browse buttons hide at the ends; a stray call must not walk off the roster.
  if (index < 0 || index >= count) {
    Logger().Warning("HomeController: no character " + std::to_string(index) + " to browse to");
    return;
  }
  UICurrentSelectUI = index;
  CheckSelectCharButton();
  // A character on trial or on offer keeps its normal look although it is not owned.
  const bool unlockedLook =
      data->IsUnlockCharacter(index) || index == data->CharacterTryByAds || index == data->gameData.AdsChar;
  ShowCharacter(index, unlockedLook);
}

// Does more than redraw: landing on an owned character makes it the current one at once, with no
// confirming tap. Callers must set UICurrentSelectUI first.
void HomeController::CheckSelectCharButton() {
  DataController* data = Data();
  if (!data) return;
  ShowBrowseButtons();
  GameData& record = data->gameData;
  if (auto* name = txtCharName.Get())
    name->text = UICurrentSelectUI >= 0 && UICurrentSelectUI < static_cast<int>(CharacterNames.size())
                     ? CharacterNames[static_cast<size_t>(UICurrentSelectUI)]
                     : std::string();
  const bool owned = data->IsUnlockCharacter(UICurrentSelectUI);
  SetActive(goCharSelected, owned);
  SetActive(goCharLocked, !owned);
  SetActive(goNotEnoughGems, false);
  if (owned) {
    SetActive(goBtnCost, false);
    record.CurrentChar = UICurrentSelectUI;
    // Owning the character on offer uses the offer up: another one is offered.
    if (UICurrentSelectUI == record.AdsChar) record.ResetAdsChar(Rng());
  } else {
    ShowPrice(*data);
  }
  // Stands after the possible reset above, so it compares with the new offer. While a trial is
  // running, no second one can be started.
  SetActive(BtnAdsChar, UICurrentSelectUI == record.AdsChar && data->CharacterTryByAds == -1);
}

// In a roster of five, character 0 shows only the next button, character 4 only the back button,
// and those between show both.
void HomeController::ShowBrowseButtons() {
  const int last = ChangeModelController ? ChangeModelController->NumberChar() - 1 : 0;
  SetActive(goBtnBack, UICurrentSelectUI != 0);
  SetActive(goBtnNext, UICurrentSelectUI == 0 || UICurrentSelectUI != last);
}

void HomeController::ShowPrice(DataController& data) {
  // Switched on before the greying below, since GrayAllImage reaches only active images.
  SetActive(goBtnCost, true);
  const int price = data.GetCostUnlockChar(UICurrentSelectUI);
  if (auto* label = txtCost.Get()) label->text = std::to_string(price);
  // A balance equal to the price is enough: 300 gems buy a character that costs 300.
  const bool affordable = data.gameData.Gem >= price;
  if (auto* gray = GrayAllImage.Get()) {
    if (affordable)
      gray->UndoGray();
    else
      gray->DoGray();
  }
  // Greying changes only the look; this is what stops the taps.
  if (auto* button = btnCost.Get()) button->SetEnabled(affordable);
  SetActive(goNotEnoughGems, !affordable);
}

void HomeController::OnBtnCostClick() {
  DataController* data = Data();
  if (!data) return;
  GameData& record = data->gameData;
  const int price = data->GetCostUnlockChar(UICurrentSelectUI);
  // The button is off in these cases; a late click must not buy twice or run the balance negative.
  if (data->IsUnlockCharacter(UICurrentSelectUI) || record.Gem < price) {
    Logger().Warning("HomeController: character " + std::to_string(UICurrentSelectUI) +
                     " is owned or unaffordable; nothing bought");
    return;
  }
  // The record is complete before anything is redrawn: 500 gems and a price of 300 show 200.
  // CheckSelectCharButton then finds the character owned, hides the price and replaces the offer
  // if this was the character on offer.
  record.CurrentChar = UICurrentSelectUI;
  record.UnlockChar.push_back(UICurrentSelectUI);
  record.Gem -= price;
  SetTextGem();
  CheckSelectCharButton();
  ShowCharacter(UICurrentSelectUI, data->IsUnlockCharacter(UICurrentSelectUI));
}

void HomeController::OnBtnTryForFreeClick() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The reward arrives through a callback, possibly after this screen is gone, so it holds a Ref
  // and not this.
  engine::Ref<HomeController> self(this);
  ads->ShowVideoReward(kFreeCharacterAds, [self] {
    if (auto* home = self.Get()) home->OnFreeCharacterEarned();
  });
}

// Lends the character on view without adding it to UnlockChar; the next Start of the home screen
// ends the loan.
void HomeController::OnFreeCharacterEarned() {
  DataController* data = Data();
  if (!data) return;
  // Set before the panel is closed, because closing it shows the trial character only if this is
  // already filled in.
  data->CharacterTryByAds = UICurrentSelectUI;
  OnBtnSelectCharQuitClick();
  data->gameData.AdsChar = -1;
  data->gameData.CountShowFull = 0;
  ShowCharacter(data->CharacterTryByAds, true);
  SaveProgress(*data);
  // Closing the panel drew the badge while the offer still stood; now that AdsChar is -1, this
  // call hides it.
  ShowOfferBadge();
}

void HomeController::OnBtnTap2PlayClick() {
  DataController* data = Data();
  // Selecting and buying change only the record held in memory, so it is saved before the race
  // scene is loaded.
  if (data) SaveProgress(*data);
  GetEngine().LoadScene(static_cast<int>(SceneIndex::Race));
}

void HomeController::OnBtnSettingClick() { SetActive(goSetting, true); }

// Changes the model only and leaves UICurrentSelectUI alone; callers that move the selection set
// it themselves.
void HomeController::ShowCharacter(int index, bool isUnlock) {
  if (auto* models = ChangeModelController.Get()) models->ChangeModel(index, isUnlock);
}

void HomeController::ShowOfferBadge() {
  if (const DataController* data = DataController::Instance())
    SetActive(CharAdsNotification, data->gameData.AdsChar != -1);
}

// Both tweens take the same time, so the camera reaches its place and its angle together.
void HomeController::MoveCamera(const glm::vec3& position, const glm::vec3& angles) {
  engine::Transform* camera = tfCharCamera.Get();
  if (!camera) return;
  engine::TweenLocalMove(*camera, position, kCameraMoveSeconds);
  engine::TweenLocalRotate(*camera, angles, kCameraMoveSeconds);
}

// A failed save is logged and goes no further, so the race still loads and a trial still starts.
void HomeController::SaveProgress(DataController& data) {
  try {
    data.SaveData();
  } catch (const std::exception& error) {
    Logger().Error(std::string("HomeController: the progress could not be saved: ") + error.what());
  }
}

// Callers must handle null; they return early or skip the part that needs progress.
DataController* HomeController::Data() const {
  DataController* data = DataController::Instance();
  if (!data) Logger().Error("HomeController: no DataController; the home screen cannot show progress");
  return data;
}

// A reference that is not set or no longer valid is skipped, so callers need no checks of their
// own.
void HomeController::SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (auto* o = object.Get()) o->SetActive(value);
}
