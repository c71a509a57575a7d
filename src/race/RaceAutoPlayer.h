#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/race/AutoPlayerPanel.h"

class GameplayController;

/// The automatic player of headless runs in the race: it steers the player's racer and presses
/// the race's buttons like a player would. A careful player runs on green and lets go a reaction
/// time after the doll starts to turn; a reckless one never stops. It takes the continue video
/// when told to, on the win panel collects or doubles the reward, and on the lose panel plays
/// again. It lives on the persistent "AutoPlayer" object beside the home and candy players.
///
/// A race counts as ended once its scene is gone after an exit, so the reward it paid (after the
/// double-reward video, which takes a few seconds) is in the record's figures after the race.
class RaceAutoPlayer : public engine::MonoBehaviour {
public:
  enum class Mode { careful, reckless };

  void Update() override;

  Mode mode = Mode::careful;
  float lookAhead = 3.0f;       ///< metres ahead it watches for obstacles
  float reactionDelay = 0.15f;  ///< seconds of game time from the head starting to turn to letting go
  bool takeContinue = false;    ///< watches the continue video when it is offered
  bool doubleReward = false;    ///< presses the double-reward button instead of collect
  int racesEnded = 0;           ///< races it has left through a win or a lose exit
  /// One record per race it ended: level, outcome, place, progress before and after, time,
  /// racers, finishers, deaths and phases. The last one's figures after the race are those at
  /// the exit until the race scene has gone.
  std::vector<nlohmann::ordered_json> races;
  /// Keeps every race's record; when false only the last one, so a long run that nobody reports
  /// on holds the same memory after a thousand races as after one.
  bool keepEveryRecord = true;

private:
  bool ShouldRun();
  /// Where to go round what lies ahead, and whether to jump it; the plain direction when clear.
  glm::vec2 Steer(const glm::vec2& direction, bool& jump) const;
  void PressButtons();
  /// Presses a button of an end panel once the panel lets it.
  void LeavePanel(GameplayController& race, bool wantVideo, void (GameplayController::*video)(),
                  void (GameplayController::*plain)(), const char* outcome);
  /// Notes the progress when a new race appears and counts its red phases.
  void WatchRace();
  /// Adds the record of the race being left.
  void RecordRace(const char* outcome);
  /// Once the race that was left has gone: its record gets the progress after it and it counts.
  void FinishLeftRace();
  void WriteProgressAfter(nlohmann::ordered_json& entry) const;

  double redSince = -1.0;      ///< game time the current red phase was first seen, -1 in green
  double blockedSince = -1.0;  ///< game time the racer stopped making headway while running
  bool continueAsked = false;
  engine::Ref<GameplayController> watched;  ///< the race the progress below was noted for
  int gemsBefore = 0;
  int expBefore = 0;
  int levelBefore = 0;
  int phases = 0;  ///< red phases seen in the watched race
  bool wasRed = false;
  AutoPlayerPanel panel;  ///< the end panel being left
  bool leaving = false;   ///< an exit of the watched race has been pressed
};
