/*
 * Converts one level record to and from JSON, leaving each obstacle to its own conversion. Both
 * directions build the obstacle list aside and move it into place once it is complete.
 */
#include "src/state/MapData.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "src/state/JsonFields.h"

// Built aside and moved in at the end: the library's converting constructor leaks what was already
// put into its target when this throws.
void to_json(nlohmann::ordered_json& json, const MapData& record) {
  auto obstacles = nlohmann::ordered_json::array();
  for (const ObstacleData& obstacle : record.obstacleDatas)
    obstacles.push_back(nlohmann::ordered_json(obstacle));
  auto object = nlohmann::ordered_json::object();
  object["LevelID"] = record.LevelID;
  object["GemReward"] = record.GemReward;
  object["TimeOut"] = record.TimeOut;
  // NaN or infinity throws here, before json has been touched.
  object["FinishPositionZ"] = JsonFields::FloatJson(record.FinishPositionZ, "FinishPositionZ");
  object["obstacleDatas"] = std::move(obstacles);
  json = std::move(object);
}

void from_json(const nlohmann::ordered_json& json, MapData& record) {
  JsonFields::Object(json, "level");
  // These fields are written directly, so a later error leaves record partly updated.
  JsonFields::ReadInt32(json, "LevelID", record.LevelID);
  JsonFields::ReadInt32(json, "GemReward", record.GemReward);
  JsonFields::ReadInt32(json, "TimeOut", record.TimeOut);
  JsonFields::ReadFloat(json, "FinishPositionZ", record.FinishPositionZ);
  const auto found = json.find("obstacleDatas");
  // A missing list keeps the obstacles already in record, whereas an empty array replaces them
  // with none.
  if (found == json.end()) return;
  std::vector<ObstacleData> obstacles;
  const auto& items = JsonFields::Array(*found, "obstacleDatas");
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      obstacles.push_back(items[i].get<ObstacleData>());
    } catch (const std::exception& e) {
      throw std::runtime_error("obstacle " + std::to_string(i) + ": " + e.what());
    }
  }
  record.obstacleDatas = std::move(obstacles);
}
