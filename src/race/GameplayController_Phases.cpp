/*
 * Runs a race from scene start through its light cycle. Start builds the map and launches
 * GameCore, which collects the racers, waits out the countdown, switches to playing and hands over
 * to IEGameCore. That loop alternates green and red phases of random length, and each switch
 * updates lamps, sounds, doll and the IsBossAllowMoving flag that the movement check reads.
 * IEGameCore can also be started by itself, which is how a continued race skips the countdown.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/race/GlobalTimer.h"
#include "src/race/LeaderBoardController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/services/AdsController.h"
#include "src/services/AnalyticsServiceController.h"
#include "src/state/DataController.h"

namespace {

void Play(engine::AudioSource* sound) {
  if (sound) sound->Play();
}

void Show(engine::GameObject* object, bool visible = true) {
  if (object) object->SetActive(visible);
}

}  // namespace

void GameplayController::Start() {
  if (!runsRace) return;
  // Set before the timer subscription, so the first tick that arrives already finds the countdown
  // state.
  GameStatus = GAME_STATUS::wait2Play;
  StartCoroutine(GameCore());
  if (auto* timer = GlobalTimer::Instance()) timer->SubcribeITimer(this);
  if (auto* ads = AdsController::Instance()) ads->ShowBannerAds();
  // Fills CurrentMap, whose LevelID is sent with the event below and whose TimeOut GameCore reads
  // after the countdown.
  InitMap();
  isShowedContinue = false;
  canSpawnSoundDead = true;
  if (auto* analytics = AnalyticsServiceController::Instance())
    analytics->FASetEvent("Start Level", {sdk::AnalyticsParameter("Level", CurrentMap.LevelID)});
  if (auto* data = DataController::Instance()) data->RandomCandy = Rng().Range(0, 4);
}

engine::Routine GameplayController::GameCore() {
  if (auto* label = txtTimeCountDown.Get()) label->text.clear();
  Show(StartBorder.Get());
  // The doll starts on red. No racer can die from it yet, because CheckMovement does nothing until
  // the status is playing.
  BossDoNotAllowMoving();
  // Gives the rest of the frame time to finish before the search below, so racers created during
  // it are found as well.
  co_await engine::EndOfFrame{};

  listAWC.clear();
  for (auto* walker : GetEngine().FindObjectsOfType<AdvancedWalkerController>()) listAWC.emplace_back(walker);
  for (auto& walker : listAWC)
    if (auto* w = walker.Get()) w->SetUpName();
  // This z is the zero point for the distances on the loss panel. Should there be several racers
  // that are not NPCs, the last one in the list sets it.
  for (auto& walker : listAWC)
    if (auto* w = walker.Get(); w && !w->IsNPC) playerStartZ = w->transform().position().z;

  // GameTime serves twice: OnTick first counts it down as the start countdown, then as the race
  // clock. No wait lies between loading TimeOut and the switch to playing, so a tick cannot treat
  // a leftover countdown value as race time.
  GameTime = kStartCountdown;
  co_await engine::WaitSeconds{static_cast<double>(kStartCountdown)};
  GameTime = CurrentMap.TimeOut;
  Play(GoSound.Get());
  BossAllowMoving();
  Show(StartBorder.Get(), false);
  GameStatus = GAME_STATUS::playing;
  co_await StartCoroutine(IEGameCore());
}

engine::Routine GameplayController::IEGameCore() {
  CheckAllFinish();
  SlideBoard({kBoardShownX, -381.0f});
  // Each pass is one green and one red phase, both drawn anew. TimeRemainToStop is what is left of
  // green and TimeRemainToMove what is left of red. A status of waitContinue or wait2Play ends the
  // loop at its next check.
  while (GameStatus == GAME_STATUS::playing || GameStatus == GAME_STATUS::gameOver) {
    BossAllowMoving();
    TimeRemainToStop = Rng().Range(kPhaseMin, kPhaseMax);
    co_await StartCoroutine(IEReduceTimeRemainToStop());
    BossDoNotAllowMoving();
    TimeRemainToMove = Rng().Range(kPhaseMin, kPhaseMax);
    co_await StartCoroutine(IEReduceTimeRemainToMove());
  }
}

engine::Routine GameplayController::IEReduceTimeRemainToStop() {
  // Subtracts frame time until nothing is left, so a phase overruns by up to a frame, plus the
  // extra frame after the loop. With 0.05 left and frames of 0.02 the value goes 0.03, 0.01, -0.01
  // and the loop ends.
  while (TimeRemainToStop > 0.0f) {
    TimeRemainToStop -= static_cast<float>(Time().deltaTime);
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

engine::Routine GameplayController::IEReduceTimeRemainToMove() {
  while (TimeRemainToMove > 0.0f) {
    TimeRemainToMove -= static_cast<float>(Time().deltaTime);
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

// Green takes effect at once: the flag is set in the same call as the lights, with no delay like
// the one on the way to red.
void GameplayController::BossAllowMoving() {
  NotePhaseChange(true);
  SetLight(true);
  Play(TurnHeadSound.Get());
  Play(AlowMovingSound.Get());
  if (auto* head = DollHead.Get()) engine::TweenLocalRotate(*head, glm::vec3(0.0f), 0.3);
  Show(AlertGreen.Get());
  if (auto* boss = Boss.Get(); boss && Green) boss->sharedMaterial = Green;
  IsBossAllowMoving = true;
}

// The lights, sound and vibration announce red immediately, but the flag that makes movement
// deadly is cleared later by IEDelayBossDoNotAllowMoving. Racers have that time to stop.
void GameplayController::BossDoNotAllowMoving() {
  NotePhaseChange(false);
  SetLight(false);
  Play(TurnHeadSound.Get());
  Show(AlertRed.Get());
  if (auto* sound = AlowMovingSound.Get()) sound->Stop();
  StartCoroutine(IEDelayBossDoNotAllowMoving());
  if (auto* platform = GetEngine().GetSystem<engine::PlatformServices>())
    platform->GetHaptics().Vibrate(1.0f, 0.2f);
  if (auto* head = DollHead.Get()) engine::TweenLocalRotate(*head, glm::vec3(0.0f, -180.0f, 0.0f), 0.4);
}

engine::Routine GameplayController::IEDelayBossDoNotAllowMoving() {
  if (auto* boss = Boss.Get(); boss && Red) boss->sharedMaterial = Red;
  // This grace period runs inside the red phase and not before it, so the deadly part is shorter
  // than TimeRemainToMove by kHeadTurnSeconds.
  co_await engine::WaitSeconds{kHeadTurnSeconds};
  IsBossAllowMoving = false;
}

// Logs changes, not calls: green, green, red leaves two entries, each stamped with real time since
// startup.
void GameplayController::NotePhaseChange(bool green) {
  // The green phase is entered twice as the barrier opens; the light changes once.
  if (!phaseChanges.empty() && phaseChanges.back().green == green) return;
  phaseChanges.push_back({Time().realtimeSinceStartup, green});
}

void GameplayController::SetLight(bool isSafe) {
  for (auto& light : RedLights) Show(light.Get(), !isSafe);
  for (auto& light : GreenLights) Show(light.Get(), isSafe);
}

// Takes the map of the current level from the catalogue; without a catalogue the CurrentMap
// already set on the component is used. Obstacles and finish are then placed from whichever map
// that is.
void GameplayController::InitMap() {
  if (auto* data = DataController::Instance(); data && !data->ListMapData.empty())
    CurrentMap = data->GetMapData(data->Level());
  else
    Logger().Warning("GameplayController: no level catalogue, racing the level set on the scene");
  for (const auto& obstacle : CurrentMap.obstacleDatas) PlaceObstacle(obstacle);
  if (auto* finish = Finish.Get()) {
    glm::vec3 at = finish->position();
    // Only z comes from the map; the finish keeps the x and y it has in the scene.
    at.z = CurrentMap.FinishPositionZ;
    finish->SetPosition(at);
  }
}

// Uses the first template whose name equals the obstacle's ID and falls back to a random one when
// none matches. If the random pick is a null entry, nothing is placed.
void GameplayController::PlaceObstacle(const ObstacleData& data) {
  if (ListObstacle.empty()) {
    Logger().Warning("GameplayController: no obstacle templates, obstacle '" + data.ID + "' left out");
    return;
  }
  const engine::Prefab* chosen = nullptr;
  for (const auto* prefab : ListObstacle)
    if (prefab && prefab->name == data.ID) {
      chosen = prefab;
      break;
    }
  if (!chosen) chosen = ListObstacle[static_cast<size_t>(Rng().Range(0, static_cast<int>(ListObstacle.size())))];
  if (!chosen) return;
  engine::GameObject& copy = GetEngine().Instantiate(*chosen, ObstacleContain.Get());
  // Position and rotation are set in world terms, while the scale is relative to ObstacleContain.
  copy.transform().SetPosition(data.Position);
  copy.transform().SetLocalScale(data.LocalScale);
  copy.transform().SetRotation(engine::QuatFromEuler(data.Rotation));
}

void GameplayController::SlideBoard(const glm::vec2& to) {
  auto* board = LeaderBoardController.Get();
  if (!board) return;
  // Slid away it is off the screen: it goes out of the screen's way (and its names with it)
  // until it slides back.
  const bool away = to.x >= kBoardGoneX;
  // An earlier slide away left the board inactive, so it is switched on before the slide back
  // starts.
  if (!away) board->gameObject().SetActive(true);
  // The slide lasts a second and the board may be destroyed meanwhile, so the callback holds a Ref
  // rather than a pointer.
  engine::Ref<engine::GameObject> object(board->gameObject());
  board->SlideTo(to, 1.0, [object, away] {
    if (auto* o = object.Get(); o && away) o->SetActive(false);
  });
}
