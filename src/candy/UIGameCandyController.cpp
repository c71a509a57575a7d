/*
 * Turns button presses and touches into calls on the running candy, and shows what the carving
 * reports back. PlaceCandy creates the candy first, because the handlers find it through
 * GameCandyController::Instance() and pass play, press and release on to it. The timer, crack,
 * warning, win and loss methods only change this screen's own objects and sounds. Each scene
 * object is tested before use, so a screen with some of them unassigned still runs. Leaving goes
 * through LoadScene, either directly or from the callback handed to a rewarded video.
 */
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

void Play(const engine::Ref<engine::AudioSource>& sound) {
  if (sound) sound->Play();
}

void Stop(const engine::Ref<engine::AudioSource>& sound) {
  if (sound) sound->Stop();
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
  // Without a progress record the shape is 0, which the range check below accepts since the list
  // is not empty here.
  int shape = data ? data->RandomCandy : 0;
  if (shape < 0 || shape >= static_cast<int>(ListCandy.size())) {
    // Only a race sets the shape; a scene opened any other way still gets a playable candy.
    Logger().Error("UIGameCandyController: candy shape " + std::to_string(shape) +
                   " is not one of the templates; placing shape 0");
    shape = 0;
  }
  // A null entry in the list leaves candy empty, and the screen then runs without a carving.
  if (const engine::Prefab* prefab = ListCandy[static_cast<size_t>(shape)])
    candy = &GetEngine().Instantiate(*prefab);
}

void UIGameCandyController::OnBtnPlayClick() {
  if (auto* carving = GameCandyController::Instance()) carving->DoStartGame();
  SetShown(UITap, true);
  SetShown(BtnPlay, false);
  SetTimerBoxShown(true);
  SetShown(goHoldToCarve, true);
}

// The needle's moving picture appears on every press, but the sound and the removal of the hint
// wait for isPlaying. That flag is read after the press has been forwarded, so it reflects any
// change the carving made in response.
void UIGameCandyController::OnPonterDown() {
  SetShown(movingNail, true);
  auto* carving = GameCandyController::Instance();
  if (carving) carving->OnPonterDown();
  if (carving && carving->isPlaying) {
    Play(CarveSound);
    SetShown(goHoldToCarve, false);
  }
}

// The screen's own effects stop whether or not a carving exists, so a release cannot leave the
// sound looping or the warning up.
void UIGameCandyController::OnPonterUp() {
  SetShown(movingNail, false);
  SetShown(goHoldWarning, false);
  Stop(CarveSound);
  if (auto* carving = GameCandyController::Instance()) carving->OnPonterUp();
}

// "28:10" stays as it is, but the hundredths are drawn smaller with a seconds mark after them,
// so the time reads as 28 seconds and not as minutes.
void UIGameCandyController::SetTextTimer(const std::string& text) {
  if (!txtTimer) return;
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    txtTimer->text = text;
    return;
  }
  // The colon goes into the small part too: at font size 50 the small size is 30, and "28:10"
  // becomes "28<size=30>:10 s</size>". The size is worked out on each call, so it follows a
  // changed font size.
  const int small = static_cast<int>(txtTimer->fontSize * kHundredthsScale);
  txtTimer->text = text.substr(0, colon) + "<size=" + std::to_string(small) + ">" + text.substr(colon) + " s</size>";
}

void UIGameCandyController::SetActiveCrackNail(bool value) { SetShown(crackCandy, value); }

void UIGameCandyController::ShowHoldWarning(int level) {
  SetShown(goHoldWarning, true);
  // The scale is set at both levels, so a first warning in a new hold returns the sign to 1.0
  // after an earlier hold left it at 1.3.
  if (tfHoldWarningSign) tfHoldWarningSign->SetLocalScale(glm::vec3(level > 1 ? kSecondWarningScale : 1.0f));
  Play(WarningSound);
}

// Clears everything that belongs to carving, including the touch area, before the win panel shows,
// so no further press reaches the needle from there.
void UIGameCandyController::OnGameWin() {
  SetShown(goHoldToCarve, false);
  SetShown(movingNail, false);
  SetShown(goHoldWarning, false);
  Stop(CarveSound);
  Play(WinSound);
  SetShown(UITap, false);
  SetShown(goGameWin, true);
  if (auto* ads = AdsController::Instance()) ads->ShowInterstitial();
  // Without a progress record the panel reads as level 1 going on to level 2.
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
  // Ten experience points fill the bar: 7 points give 7 / 10 * 540 = 378 units. The height stays
  // fixed, so only the width tells the progress.
  const glm::vec2 size(static_cast<float>(exp) / 10.0f * kProgressWidth, kProgressHeight);
  engine::TweenSize(engine::RectTransform::Of(imgProgressLv->gameObject()), size, kProgressSeconds);
}

void UIGameCandyController::OnGameOver() {
  SetShown(goHoldToCarve, false);
  SetShown(movingNail, false);
  SetShown(goHoldWarning, false);
  Stop(CarveSound);
  Play(CrackSound);
  SetShown(UITap, false);
  SetTimerBoxShown(false);
  // The panel comes from a coroutine so that the cracked candy stays in view first; the touch area
  // is already hidden, so no press arrives during the wait.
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
  // The gems are added before the scene load, so the next screen already finds the new total.
  if (auto* data = DataController::Instance()) data->AddGem(kGemWin, true);
  GetEngine().LoadScene(static_cast<int>(SceneIndex::Home));
}

void UIGameCandyController::OnBtnCollectx2Click() {
  if (auto* ads = AdsController::Instance())
    ads->ShowVideoReward("x2Candy", LoadSceneLater(static_cast<int>(SceneIndex::Home), kGemWinDouble));
}

std::function<void()> UIGameCandyController::LoadSceneLater(int buildIndex, int gems) {
  // The callback holds a Ref and not a bare this, because a video can end after the screen has
  // been destroyed. In that case it neither adds gems nor loads a scene.
  engine::Ref<UIGameCandyController> self = this;
  return [self, buildIndex, gems] {
    if (!self) return;
    // A retry passes 0 gems and skips the reward; the doubled collect passes 200.
    if (gems > 0)
      if (auto* data = DataController::Instance()) data->AddGem(gems, true);
    self->GetEngine().LoadScene(buildIndex);
  };
}

void UIGameCandyController::SetTimerBoxShown(bool shown) {
  if (!txtTimer) return;
  // Switching the parent hides the box together with the text inside it. A text without a parent
  // is left as it is.
  if (auto* box = txtTimer->transform().parent()) box->gameObject().SetActive(shown);
}
