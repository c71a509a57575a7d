#include "src/candy/UIGameCandyController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "src/candy/GameCandyController.h"
#include "src/services/AdsController.h"
#include "src/state/DataController.h"
#include "src/state/SceneIndex.h"

engine::Ref<UIGameCandyController> UIGameCandyController::_instance;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void UIGameCandyController::Awake() { _instance = this; }

void UIGameCandyController::Start() {
  _instance = this;
  PlaceCandy();
  SetShown(UITap, false);
}

void UIGameCandyController::PlaceCandy() {
  if (ListCandy.empty()) {
    Logger().Error("UIGameCandyController: no candy templates to place");
    return;
  }
  auto* data = DataController::Instance();
  int shape = data ? data->RandomCandy : 0;
  if (shape < 0 || shape >= static_cast<int>(ListCandy.size())) {
    // Only a race sets the shape; a scene opened any other way still gets a playable candy.
    Logger().Error("UIGameCandyController: candy shape " + std::to_string(shape) +
                   " is not one of the templates; placing shape 0");
    shape = 0;
  }
  if (const engine::Prefab* prefab = ListCandy[static_cast<size_t>(shape)])
    candy = &GetEngine().Instantiate(*prefab);
}

void UIGameCandyController::OnBtnPlayClick() {
  if (auto* carving = GameCandyController::Instance()) carving->DoStartGame();
  SetShown(UITap, true);
  SetShown(BtnPlay, false);
  SetTimerBoxShown(true);
}

void UIGameCandyController::OnPonterDown() {
  SetShown(movingNail, true);
  if (auto* carving = GameCandyController::Instance()) carving->OnPonterDown();
}

void UIGameCandyController::OnPonterUp() {
  SetShown(movingNail, false);
  if (auto* carving = GameCandyController::Instance()) carving->OnPonterUp();
}

void UIGameCandyController::SetTextTimer(const std::string& text) {
  if (txtTimer) txtTimer->text = text;
}

void UIGameCandyController::SetActiveCrackNail(bool value) { SetShown(crackCandy, value); }

void UIGameCandyController::OnGameWin() {
  SetShown(instructions, false);
  SetShown(movingNail, false);
  SetShown(UITap, false);
  SetShown(goGameWin, true);
  if (auto* ads = AdsController::Instance()) ads->ShowInterstitial();
  const int level = DataController::Instance() ? DataController::Instance()->gameData.Level : 1;
  if (txtCurrentLv) txtCurrentLv->text = std::to_string(level);
  if (txtNextLv) txtNextLv->text = std::to_string(level + 1);
  ShowProgress();
  if (txtGemWin) txtGemWin->text = std::to_string(kGemWin);
  SetTimerBoxShown(false);
}

void UIGameCandyController::ShowProgress() {
  if (!imgProgressLv) return;
  const int exp = DataController::Instance() ? DataController::Instance()->gameData.CurrentEXP : 0;
  const glm::vec2 size(static_cast<float>(exp) / 10.0f * kProgressWidth, kProgressHeight);
  engine::TweenSize(engine::RectTransform::Of(imgProgressLv->gameObject()), size, kProgressSeconds);
}

void UIGameCandyController::OnGameOver() {
  SetShown(instructions, false);
  SetShown(movingNail, false);
  SetShown(UITap, false);
  SetTimerBoxShown(false);
  StartCoroutine(IEShowGameOver());
}

engine::Routine UIGameCandyController::IEShowGameOver() {
  co_await engine::WaitRealSeconds{kGameOverDelay};
  SetShown(goGameOver, true);
}

void UIGameCandyController::OnBtnGORetryClick() {
  if (auto* ads = AdsController::Instance())
    ads->ShowVideoReward("resetCandy", LoadSceneLater(static_cast<int>(SceneIndex::Candy), 0));
}

void UIGameCandyController::OnBtnHomeClick() { GetEngine().LoadScene(static_cast<int>(SceneIndex::Home)); }

void UIGameCandyController::OnBtnCollectClick() {
  if (auto* data = DataController::Instance()) data->AddGem(kGemWin, true);
  GetEngine().LoadScene(static_cast<int>(SceneIndex::Home));
}

void UIGameCandyController::OnBtnCollectx2Click() {
  if (auto* ads = AdsController::Instance())
    ads->ShowVideoReward("x2Candy", LoadSceneLater(static_cast<int>(SceneIndex::Home), kGemWinDouble));
}

std::function<void()> UIGameCandyController::LoadSceneLater(int buildIndex, int gems) {
  engine::Ref<UIGameCandyController> self = this;
  return [self, buildIndex, gems] {
    if (!self) return;
    if (gems > 0)
      if (auto* data = DataController::Instance()) data->AddGem(gems, true);
    self->GetEngine().LoadScene(buildIndex);
  };
}

void UIGameCandyController::SetTimerBoxShown(bool shown) {
  if (!txtTimer) return;
  if (auto* box = txtTimer->transform().parent()) box->gameObject().SetActive(shown);
}
