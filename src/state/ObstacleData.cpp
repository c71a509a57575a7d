#include "src/state/ObstacleData.h"

#include <utility>

#include "src/state/JsonFields.h"

// Built aside and moved in at the end: the library's converting constructor leaks what was already
// put into its target when this throws.
void to_json(nlohmann::ordered_json& json, const ObstacleData& record) {
  auto object = nlohmann::ordered_json::object();
  object["ID"] = record.ID;
  object["Position"] = JsonFields::Vector3Json(record.Position, "Position");
  object["LocalScale"] = JsonFields::Vector3Json(record.LocalScale, "LocalScale");
  object["Rotation"] = JsonFields::Vector3Json(record.Rotation, "Rotation");
  json = std::move(object);
}

void from_json(const nlohmann::ordered_json& json, ObstacleData& record) {
  JsonFields::Object(json, "obstacle");
  JsonFields::ReadString(json, "ID", record.ID);
  JsonFields::ReadVector3(json, "Position", record.Position);
  JsonFields::ReadVector3(json, "LocalScale", record.LocalScale);
  JsonFields::ReadVector3(json, "Rotation", record.Rotation);
}
