#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/race/GAME_STATUS.h"

class GameplayController;

/// Keeps an account of every race of a run that nobody automatic plays (a player at the window,
/// a script): its level, how it ended, the player's place and each turn of the lights, so that
/// screenshots and recordings can be matched to the phases. It lives on a persistent object.
class RaceWatcher : public engine::MonoBehaviour {
public:
  void Update() override;

  /// One entry per race seen: those that are over, then the one being raced, as it stands.
  nlohmann::ordered_json Races() const;

  /// The race's light phases: [{"time": 6.63, "light": "green"}, ...], seconds on the run's clock
  /// to the hundredth.
  static nlohmann::ordered_json PhaseChangesOf(const GameplayController& race);
  /// "win" or "lose" once the race has reported its result, "unfinished" before.
  static std::string OutcomeOf(const GameplayController& race);

private:
  static nlohmann::ordered_json EntryOf(const GameplayController& race);

  engine::Ref<GameplayController> watched;
  nlohmann::ordered_json last;  ///< the watched race's entry when it last changed
  std::vector<nlohmann::ordered_json> over;
  size_t seenPhases = 0;
  GAME_STATUS seenStatus = GAME_STATUS::wait2Play;
  std::string seenEvent;
};
