#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/race/GlobalTimer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/NPCController.h"
#include "src/racers/PlayerController.h"
#include "src/services/APIController.h"
#include "src/services/AdsController.h"
#include "src/state/DataController.h"

namespace {

void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

}  // namespace

AdvancedWalkerController* GameplayController::PlayerWalker() const {
  if (auto* player = Tessaly::PlayerController::Instance()) return player->AWC.Get();
  return nullptr;
}

bool GameplayController::PlayerIsDead() const {
  const AdvancedWalkerController* walker = PlayerWalker();
  return walker && walker->currentControllerState == ControllerState::Death;
}

void GameplayController::MoveCamera(const glm::vec3& position, const glm::vec3& euler, double seconds) {
  if (auto* cam = CamTransform.Get()) {
    engine::TweenLocalMove(*cam, position, seconds);
    engine::TweenLocalRotate(*cam, euler, seconds);
  }
}

void GameplayController::OnGameOver() {
  StopAllCoroutines();
  Show(Gameover.Get(), false);
  Show(Continue.Get(), false);
  Show(Win.Get(), false);
  Show(Ranking.Get(), false);
  GameStatus = GAME_STATUS::gameOver;
  // The throttle's routine was stopped with the rest; it must not stay shut for the next try.
  canSpawnSoundDead = true;
  if (!PlayerIsDead()) {
    ShowRanking();
  } else if (isShowedContinue) {
    if (auto* ads = AdsController::Instance()) ads->ShowInterstitial();
    SlideBoard({550.0f, -381.0f});
    Show(Gameover.Get(), true);
    ReportLevel("lose");
  } else {
    MoveCamera({0.0f, 0.0f, -3.67f}, {15.18f, 0.01f, 0.0f}, 0.3);
    GetEngine().Time().timeScale = 0.5;
    StartCoroutine(DelayContinue());
  }
}

engine::Routine GameplayController::DelayContinue() {
  co_await engine::WaitRealSeconds{5.0};
  GetEngine().Time().timeScale = 1.0;
  Show(Continue.Get(), true);
  GameStatus = GAME_STATUS::waitContinue;
  isShowedContinue = true;
  WaitContinue = kContinueSeconds;
  if (auto* label = txtWaitContinue.Get()) label->text = std::to_string(WaitContinue);
  if (auto* fill = imgWaitContinue.Get()) fill->fillAmount = 1.0f;
}

void GameplayController::OnBtnContinueClick() {
  if (auto* ads = AdsController::Instance()) {
    engine::Ref<GameplayController> self(this);
    ads->ShowVideoReward("continue", [self] {
      if (auto* race = self.Get()) race->DoContinue();
    });
  }
}

void GameplayController::DoContinue() {
  MoveCamera({0.0f, 0.0f, -7.12f}, {0.0f, 0.01f, 0.0f}, 0.3);
  GameStatus = GAME_STATUS::playing;
  Show(Continue.Get(), false);
  GameTime += kContinueBonus;
  if (auto* player = Tessaly::PlayerController::Instance()) player->OnReBorn();
  for (auto& ref : listAWC) {
    AdvancedWalkerController* w = ref.Get();
    if (!w || !w->IsNPC || (w->IsFinish && w->currentControllerState == ControllerState::Death)) continue;
    if (auto* npc = w->GetComponent<NPCController>()) npc->ContinueGame();
  }
  StartCoroutine(IEGameCore());
  isShowedContinue = false;
}

void GameplayController::LeaveRace(int scene) {
  if (auto* timer = GlobalTimer::Instance()) timer->UnSubcribeITimer(this);
  GetEngine().LoadScene(scene);
}

void GameplayController::OnResetGame() { LeaveRace(kRaceScene); }

void GameplayController::onBtnMenuClick() { LeaveRace(kHomeScene); }

void GameplayController::PayReward(int times, int scene) {
  auto* data = DataController::Instance();
  if (data) {
    GameData& game = data->GetGameData();
    game.Gem += GemRewardOfRace() * times;
    const int levels = static_cast<int>(data->ListMapData.size());
    if (levels > 0 && game.Level > levels) game.Level = levels;
  }
  LeaveRace(scene);
  if (data) data->SaveData();
}

void GameplayController::OnBtnCollectClick() { PayReward(1, kHomeScene); }

void GameplayController::OnBtnx2Click() {
  if (auto* ads = AdsController::Instance()) {
    engine::Ref<GameplayController> self(this);
    ads->ShowVideoReward("x2Reward", [self] {
      if (auto* race = self.Get()) race->PayReward(2, kCandyScene);
    });
  }
}

void GameplayController::ReportLevel(const char* result) {
  const std::string name = "Level_" + std::to_string(CurrentMap.LevelID);
  lastLevelEvent = name + ":" + result;
  Logger().Info("GameplayController: level event " + name + " = " + result);
  if (auto* api = APIController::Instance()) api->LevelTracking(name, result);
}
