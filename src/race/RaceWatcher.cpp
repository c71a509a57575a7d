/*
 * Builds a JSON entry for the race being run and files it when another race takes its place.
 * Update compares the light count, status and last event with those seen before and rebuilds the
 * entry only on a difference; Races joins the filed entries with the current one.
 */
#include "src/race/RaceWatcher.h"

#include <cmath>

#include "src/race/GameplayController.h"

nlohmann::ordered_json RaceWatcher::PhaseChangesOf(const GameplayController& race) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const PhaseChange& change : race.phaseChanges)
    list.push_back({{"time", std::round(change.time * 100.0) / 100.0}, {"light", change.green ? "green" : "red"}});
  return list;
}

// Takes what follows the last colon: "a:b:win" gives "win", and text without a colon gives
// "unfinished".
std::string RaceWatcher::OutcomeOf(const GameplayController& race) {
  const std::string& event = race.lastLevelEvent;
  const auto colon = event.rfind(':');
  return colon == std::string::npos ? "unfinished" : event.substr(colon + 1);
}

nlohmann::ordered_json RaceWatcher::EntryOf(const GameplayController& race) {
  nlohmann::ordered_json entry;
  entry["levelId"] = race.CurrentMap.LevelID;
  entry["outcome"] = OutcomeOf(race);
  entry["place"] = race.PlayerPlace();
  entry["racers"] = race.listAWC.size();
  entry["raceTime"] = race.CurrentMap.TimeOut - race.GameTime;
  entry["phaseChanges"] = PhaseChangesOf(race);
  return entry;
}

void RaceWatcher::Update() {
  GameplayController* race = GameplayController::Instance();
  if (watched.Get() != race) {
    // A race that goes with none following leaves both sides null, so its entry waits in last
    // until a new race arrives; clearing last then forces a fresh entry below.
    if (!last.is_null()) over.push_back(std::move(last));
    last = nullptr;
    watched = race;
    seenPhases = 0;
    seenStatus = GAME_STATUS::wait2Play;
    seenEvent.clear();
  }
  if (!race) return;
  // The entry is taken again only when the race moves on, so the account costs nothing per frame.
  if (!last.is_null() && race->phaseChanges.size() == seenPhases && race->GameStatus == seenStatus &&
      race->lastLevelEvent == seenEvent)
    return;
  seenPhases = race->phaseChanges.size();
  seenStatus = race->GameStatus;
  seenEvent = race->lastLevelEvent;
  last = EntryOf(*race);
}

nlohmann::ordered_json RaceWatcher::Races() const {
  nlohmann::ordered_json list(over);
  // A live race gets a fresh entry, since its raceTime can move on without Update rebuilding last.
  if (const GameplayController* race = watched.Get())
    list.push_back(EntryOf(*race));
  else if (!last.is_null())
    list.push_back(last);
  if (list.is_null()) list = nlohmann::ordered_json::array();
  return list;
}
