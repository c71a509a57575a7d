#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class GameplayController;

/// The automatic player of headless runs: it steers the player's racer through the race and
/// presses the race's buttons like a player would. A careful player runs on green and lets go a
/// reaction time after the doll starts to turn; a reckless one never stops. It takes the continue
/// video when told to, and on the win panel collects or doubles the reward.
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
  /// racers, finishers, deaths and phases.
  std::vector<nlohmann::ordered_json> races;

private:
  bool ShouldRun();
  /// Where to go round what lies ahead, and whether to jump it; the plain direction when clear.
  glm::vec2 Steer(const glm::vec2& direction, bool& jump) const;
  void PressButtons();
  void PressPlayAtHome();
  /// Notes the progress when a new race appears and counts its red phases.
  void WatchRace();
  /// Adds the record of the race being left.
  void RecordRace(const char* outcome);

  double redSince = -1.0;    ///< game time the current red phase was first seen, -1 in green
  double blockedSince = -1.0;  ///< game time the racer stopped making headway while running
  bool continueAsked = false;
  engine::Ref<GameplayController> watched;  ///< the race the progress below was noted for
  int gemsBefore = 0;
  int expBefore = 0;
  int levelBefore = 0;
  int phases = 0;       ///< red phases seen in the watched race
  bool wasRed = false;
  double homeSince = -1.0;  ///< real time the home screen was first seen, -1 elsewhere
};
