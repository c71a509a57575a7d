#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "src/state/ObstacleData.h"

/// One level of the level catalogue "MapLevels".
class MapData {
public:
  int32_t LevelID = 0;                      ///< level number matched against the player's Level
  int32_t GemReward = 0;                    ///< gems paid for finishing the level
  int32_t TimeOut = 0;                      ///< race time limit, seconds
  float FinishPositionZ = 0.0f;             ///< world z of the finish line, metres
  std::vector<ObstacleData> obstacleDatas;  ///< placed obstacles, in placement order

  friend bool operator==(const MapData&, const MapData&) = default;
};

/// {"LevelID":..,"GemReward":..,"TimeOut":..,"FinishPositionZ":..,"obstacleDatas":[..]}, with
/// FinishPositionZ in the shortest text of its float; throws std::invalid_argument for a non-finite
/// float.
void to_json(nlohmann::ordered_json& json, const MapData& record);
/// Reads the members by name; a missing member leaves the field as it was, a present
/// "obstacleDatas" replaces the list. Throws std::runtime_error naming the member (and the obstacle's
/// place in the list) for anything of the wrong type or range.
void from_json(const nlohmann::ordered_json& json, MapData& record);
