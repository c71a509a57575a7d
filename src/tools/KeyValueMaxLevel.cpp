/*
 * Adds Source to the KeyValue JSON conversion; when writing, the base call must come first because
 * it replaces the whole object.
 */
#include "src/tools/KeyValueMaxLevel.h"

void to_json(nlohmann::json& json, const KeyValueMaxLevel& record) {
  to_json(json, static_cast<const KeyValue&>(record));
  json["Source"] = record.Source;
}

void from_json(const nlohmann::json& json, KeyValueMaxLevel& record) {
  from_json(json, static_cast<KeyValue&>(record));
  record.Source = json.contains("Source") ? json.at("Source").get<std::string>() : std::string();
}
