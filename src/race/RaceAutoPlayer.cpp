/*
 * Plays a race without a human: each Update presses a button on an open panel if one applies,
 * decides between running and standing, picks a direction and hands it to the player's racer. Two
 * stamps kept between frames, redSince and blockedSince, time the letting go and the stepping
 * aside. Leaving a race spans several frames: LeavePanel records it at the first press, and
 * FinishLeftRace completes the record once the watched reference is empty. FinishLeftRace has to
 * run before WatchRace, which clears the leaving flag for a new race.
 */
#include "src/race/RaceAutoPlayer.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/race/GameplayController.h"
#include "src/race/RaceWatcher.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"
#include "src/state/DataController.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }

constexpr int kObstacleLayer = 10;

}  // namespace

// A careful player keeps running for reactionDelay after redSince is stamped: with 0.15 and a
// stamp at 10.00 it runs until 10.15, then stands until a frame with green time left clears the
// stamp.
bool RaceAutoPlayer::ShouldRun() {
  GameplayController* race = GameplayController::Instance();
  if (!race || race->GameStatus != GAME_STATUS::playing) return false;
  if (mode == Mode::reckless) return true;
  // The green timer has run out exactly when the doll has begun to turn.
  if (race->TimeRemainToStop > 0.0f) {
    redSince = -1.0;
    return true;
  }
  if (redSince < 0.0) redSince = Time().time;
  return Time().time - redSince < reactionDelay;
}

glm::vec2 RaceAutoPlayer::Steer(const glm::vec2& direction, bool& jump) const {
  jump = false;
  auto* world = GetEngine().GetSystem<engine::PhysicsWorld>();
  auto* player = Tessaly::PlayerController::Instance();
  if (!world || !player || !player->AWC) return direction;
  const glm::vec3 at = player->AWC->transform().position();
  for (float dx : {0.0f, -0.6f, 0.6f}) {
    engine::RaycastHit hit;
    if (!world->Raycast(at + glm::vec3(dx, 0.3f, 0.0f), {0.0f, 0.0f, 1.0f}, lookAhead,
                        engine::LayerBit(kObstacleLayer), hit, engine::QueryTriggerInteraction::Collide))
      continue;
    const engine::GameObject& obstacle = hit.collider->gameObject();
    if (obstacle.tag() == "DeadTrigger" || obstacle.tag() == "CantJump") {
      // Round the side away from the obstacle's middle, back towards the course's middle at a tie.
      const float away = at.x - obstacle.transform().position().x;
      // Within 0.05 of the obstacle's middle counts as a tie. A racer at x 2.00 before an obstacle
      // at 2.03 has away -0.03, so its own x decides and side is -1, towards x 0; against one at
      // 1.50, away is 0.50 and side is 1.
      const float side = away > 0.05f ? 1.0f : away < -0.05f ? -1.0f : (at.x > 0.0f ? -1.0f : 1.0f);
      return {side, 0.25f};
    }
    jump = hit.distance < 1.5f;
    return direction;
  }
  return direction;
}

void RaceAutoPlayer::WatchRace() {
  GameplayController* race = GameplayController::Instance();
  if (!race) return;
  if (watched.Get() != race) {
    watched = race;
    phases = 0;
    wasRed = false;
    leaving = false;
    panel.Reset();
    if (auto* data = DataController::Instance()) {
      gemsBefore = data->gameData.Gem;
      expBefore = data->gameData.CurrentEXP;
      levelBefore = data->gameData.Level;
    }
  }
  const bool red = race->GameStatus == GAME_STATUS::playing && race->TimeRemainToMove > 0.0f;
  if (red && !wasRed) ++phases;
  wasRed = red;
}

void RaceAutoPlayer::RecordRace(const char* outcome) {
  GameplayController* race = GameplayController::Instance();
  if (!race) return;
  int finishers = 0, deaths = 0;
  for (auto& w : race->listAWC) {
    if (!w) continue;
    finishers += w->IsFinish ? 1 : 0;
    deaths += w->currentControllerState == ControllerState::Death ? 1 : 0;
  }
  nlohmann::ordered_json entry;
  entry["levelId"] = race->CurrentMap.LevelID;
  entry["outcome"] = outcome;
  entry["place"] = race->PlayerPlace();
  entry["levelBefore"] = levelBefore;
  entry["expBefore"] = expBefore;
  entry["gemsBefore"] = gemsBefore;
  // These figures are provisional; FinishLeftRace writes the same keys again, which replaces the
  // values and keeps their place in the ordered entry.
  WriteProgressAfter(entry);
  // GameTime is taken as time left: with TimeOut 60 and GameTime 22.5 the race took 37.5.
  entry["raceTime"] = race->CurrentMap.TimeOut - race->GameTime;
  entry["timeOut"] = race->CurrentMap.TimeOut;
  entry["racers"] = race->listAWC.size();
  entry["finishers"] = finishers;
  entry["deaths"] = deaths;
  entry["deathsByCause"] = {{"laser", race->deathsByCause.laser},
                            {"obstacle", race->deathsByCause.obstacle},
                            {"timeout", race->deathsByCause.timeout}};
  entry["phases"] = phases;
  entry["phaseChanges"] = RaceWatcher::PhaseChangesOf(*race);
  if (!keepEveryRecord) races.clear();
  races.push_back(std::move(entry));
}

void RaceAutoPlayer::WriteProgressAfter(nlohmann::ordered_json& entry) const {
  const DataController* data = DataController::Instance();
  entry["levelAfter"] = data ? data->gameData.Level : 0;
  entry["expAfter"] = data ? data->gameData.CurrentEXP : 0;
  entry["gemsAfter"] = data ? data->gameData.Gem : 0;
}

void RaceAutoPlayer::FinishLeftRace() {
  if (!leaving || watched) return;
  // Cleared here so that one exit adds one to racesEnded, however many frames pass before the next
  // race.
  leaving = false;
  ++racesEnded;
  if (!races.empty()) WriteProgressAfter(races.back());
}

void RaceAutoPlayer::Update() {
  FinishLeftRace();
  WatchRace();
  auto* player = Tessaly::PlayerController::Instance();
  if (!player) return;
  PressButtons();
  const bool run = ShouldRun();
  glm::vec2 direction = run ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f);
  AdvancedWalkerController* walker = player->AWC.Get();
  bool jumpAhead = false;
  if (run) direction = Steer(direction, jumpAhead);
  const GameplayController* race = GameplayController::Instance();
  const bool timeToLand = mode == Mode::reckless || (race && race->TimeRemainToStop > 1.0f);
  if (jumpAhead && timeToLand) player->OnJump();
  if (run && walker && !jumpAhead) {
    // Stuck against something: step aside, and jump it while the green lasts long enough to land.
    if (walker->GetVelocity().z < 1.0f) {
      if (blockedSince < 0.0) blockedSince = Time().time;
    } else {
      blockedSince = -1.0;
    }
    // The 0.2 second wait keeps a brief slow moment from counting as stuck. The sidestep heads
    // towards x 0 and replaces what Steer chose; at x 1.5 it is {-1, 0.4}.
    if (blockedSince >= 0.0 && Time().time - blockedSince > 0.2) {
      direction = {walker->transform().position().x > 0.0f ? -1.0f : 1.0f, 0.4f};
      if (timeToLand) player->OnJump();
    }
  } else {
    blockedSince = -1.0;
  }
  // Sent on standing frames too, since the zero direction is what lets go.
  player->OnMove(direction);
}

void RaceAutoPlayer::PressButtons() {
  GameplayController* race = GameplayController::Instance();
  if (!race) return;
  // Hiding the panel rearms the flag, so each showing of the offer is accepted at most once.
  if (!Shown(race->Continue)) continueAsked = false;
  if (Shown(race->Continue) && takeContinue && !continueAsked) {
    continueAsked = true;
    race->OnBtnContinueClick();
  } else if (Shown(race->Ranking)) {
    race->OnRankingClick();
  } else if (Shown(race->Win)) {
    LeavePanel(*race, doubleReward, &GameplayController::OnBtnx2Click, &GameplayController::OnBtnCollectClick,
               "win");
  } else if (Shown(race->Gameover)) {
    LeavePanel(*race, false, nullptr, &GameplayController::OnResetGame, "lose");
  }
}

void RaceAutoPlayer::LeavePanel(GameplayController& race, bool wantVideo, void (GameplayController::*video)(),
                                void (GameplayController::*plain)(), const char* outcome) {
  const AutoPlayerPanel::Press press = panel.Next(GetEngine(), wantVideo && video);
  if (press == AutoPlayerPanel::Press::nothing) return;
  // The record is taken at the first press; a press tried again is the same exit.
  if (!leaving) RecordRace(outcome);
  leaving = true;
  (race.*(press == AutoPlayerPanel::Press::video ? video : plain))();
}
