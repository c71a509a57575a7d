/*
 * Ends a try and handles what follows. OnGameOver stops the running routines and branches: ranking
 * if the player is not dead, the loss panel if the continue offer has been used up, otherwise a
 * slow-motion close-up after which DelayContinue opens the offer. From there DoContinue puts the
 * race back into play, while a refusal or an expired count returns to OnGameOver for the loss.
 * Every way out to another scene passes through LeaveRace, with PayReward crediting the gems first
 * after a win.
 */
#include <algorithm>
#include <cmath>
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
#include "src/race/RacerTags.h"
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

// Without a player or a walker this is false, so OnGameOver then takes the ranking branch.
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
  // This also ends the light cycle of IEGameCore, which is why DoContinue has to start it again.
  StopAllCoroutines();
  Show(Gameover.Get(), false);
  Show(Continue.Get(), false);
  Show(Win.Get(), false);
  Show(Ranking.Get(), false);
  Show(Eliminated.Get(), false);
  // Leaving the playing state halts the race clock and the movement check, and makes
  // CheckAllFinish return at once, so the same ending is not handled twice.
  GameStatus = GAME_STATUS::gameOver;
  // The throttle's routine was stopped with the rest; it must not stay shut for the next try.
  canSpawnSoundDead = true;
  if (!PlayerIsDead()) {
    ShowRanking();
  } else if (isShowedContinue) {
    if (auto* ads = AdsController::Instance()) ads->ShowInterstitial();
    SlideBoard({kBoardGoneX, -381.0f});
    ShowHowFar();
    Show(Gameover.Get(), true);
    ReportLevel("lose");
  } else {
    Show(Eliminated.Get(), true);
    // The close-up is the player's moment: the board makes way and comes back with a continue.
    SlideBoard({kBoardGoneX, -381.0f});
    MoveCamera({0.0f, 0.0f, -3.67f}, {15.18f, 0.01f, 0.0f}, 0.3);
    // Set before DelayContinue starts, since that routine is what puts the scale back to 1.
    GetEngine().Time().timeScale = 0.5;
    StartCoroutine(DelayContinue());
  }
}

engine::Routine GameplayController::DelayContinue() {
  // Waits in real seconds, so the halved time scale does not stretch the close-up from five
  // seconds to ten.
  co_await engine::WaitRealSeconds{5.0};
  GetEngine().Time().timeScale = 1.0;
  Show(Continue.Get(), true);
  // From here OnTick counts WaitContinue down. The flag below must be set by the time the count
  // expires, or OnGameOver would open the offer again instead of showing the loss.
  GameStatus = GAME_STATUS::waitContinue;
  isShowedContinue = true;
  WaitContinue = kContinueSeconds;
  if (auto* label = txtWaitContinue.Get()) label->text = std::to_string(WaitContinue);
  if (auto* fill = imgWaitContinue.Get()) fill->fillAmount = 1.0f;
}

void GameplayController::OnBtnContinueClick() {
  if (auto* ads = AdsController::Instance()) {
    // The ad reports back later, when the race may already be destroyed; the Ref then yields null
    // and the reward is dropped.
    engine::Ref<GameplayController> self(this);
    ads->ShowVideoReward("continue", [self] {
      if (auto* race = self.Get()) race->DoContinue();
    });
  }
}

void GameplayController::OnBtnNoThanksClick() {
  // A click outside the offer is ignored, so it cannot end a race that is running again.
  if (GameStatus != GAME_STATUS::waitContinue) return;
  isShowedContinue = true;
  OnGameOver();
}

// Length of the course along z from the player's start, for example 98 for a start at 2 and a
// finish at 100. It is 0 without a finish or with one behind the start, and is never negative,
// which the clamp in MetresRun needs for its upper bound.
float GameplayController::CourseMetres() const {
  const engine::Transform* finish = FinishTag.Get();
  return finish ? std::max(finish->position().z - playerStartZ, 0.0f) : 0.0f;
}

float GameplayController::MetresRun() const {
  const AdvancedWalkerController* walker = PlayerWalker();
  if (!walker) return 0.0f;
  return std::clamp(walker->transform().position().z - playerStartZ, 0.0f, CourseMetres());
}

void GameplayController::ShowHowFar() {
  if (auto* label = txtLoseDistance.Get())
    label->text = std::to_string(std::lround(MetresRun())) + " m / " + std::to_string(std::lround(CourseMetres())) + " m";
  if (auto* label = txtLosePlace.Get()) label->text = RacerTags::PlaceText(PlayerPlace(), static_cast<int>(listAWC.size()));
}

// Puts the race back into play after a continue. The status and the player's rebirth come before
// IEGameCore, because that routine opens with CheckAllFinish, which ends the race if everyone
// counts as finished or dead, and its light loop does not run in the waitContinue state.
void GameplayController::DoContinue() {
  Show(Eliminated.Get(), false);
  MoveCamera({0.0f, 0.0f, -7.12f}, {0.0f, 0.01f, 0.0f}, 0.3);
  GameStatus = GAME_STATUS::playing;
  Show(Continue.Get(), false);
  // After a time-out GameTime is 0. Without extra time the next tick would make it -1, past the
  // exact zero test in OnTick, and the clock could not end the race any more.
  GameTime += kContinueBonus;
  if (auto* player = Tessaly::PlayerController::Instance()) player->OnReBorn();
  for (auto& ref : listAWC) {
    AdvancedWalkerController* w = ref.Get();
    if (!w || !w->IsNPC || (w->IsFinish && w->currentControllerState == ControllerState::Death)) continue;
    if (auto* npc = w->GetComponent<NPCController>()) npc->ContinueGame();
  }
  StartCoroutine(IEGameCore());
  // With the flag cleared, a later death brings the continue offer again.
  isShowedContinue = false;
}

void GameplayController::LeaveRace(int scene) {
  // The timer outlives the scene, so the race takes itself off the list before the next scene
  // loads.
  if (auto* timer = GlobalTimer::Instance()) timer->UnSubcribeITimer(this);
  GetEngine().LoadScene(scene);
}

void GameplayController::OnResetGame() { LeaveRace(kRaceScene); }

void GameplayController::onBtnMenuClick() { LeaveRace(kHomeScene); }

void GameplayController::PayReward(int times, int scene) {
  auto* data = DataController::Instance();
  if (data) {
    GameData& game = data->GetGameData();
    // Widened to 64 bits before the multiplication, so the product cannot overflow an int.
    game.AddGems(static_cast<int64_t>(GemRewardOfRace()) * times);
    const int levels = static_cast<int>(data->ListMapData.size());
    // Keeps the level within the catalogue: with 20 maps, level 21 goes back to 20. An empty
    // catalogue is skipped, as it would force the level to 0.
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

// Builds the event from the level id: level 7 with "lose" is tracked as Level_7 and kept in
// lastLevelEvent as Level_7:lose. The log line is written even when there is no API controller.
void GameplayController::ReportLevel(const char* result) {
  const std::string name = "Level_" + std::to_string(CurrentMap.LevelID);
  lastLevelEvent = name + ":" + result;
  Logger().Info("GameplayController: level event " + name + " = " + result);
  if (auto* api = APIController::Instance()) api->LevelTracking(name, result);
}
