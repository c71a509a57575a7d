#include "src/tools/KeyValueMaxLevel.h"

#include <utility>

#include "src/tools/KeyValue.h"

namespace {

std::string TextField(const nlohmann::json& json, const char* key) {
  const auto found = json.find(key);
  return found == json.end() ? std::string() : found->get<std::string>();
}

}  // namespace

KeyValueMaxLevel::KeyValueMaxLevel(std::string strKey, std::string strValue)
    : Key(std::move(strKey)), Value(std::move(strValue)) {}

int KeyValueMaxLevel::GetKeyToInt() const { return KeyValue::ParseInt(Key); }
float KeyValueMaxLevel::GetKeyToFloat() const { return KeyValue::ParseFloat(Key); }
int KeyValueMaxLevel::GetValueToInt() const { return KeyValue::ParseInt(Value); }
float KeyValueMaxLevel::GetValueToFloat() const { return KeyValue::ParseFloat(Value); }

void to_json(nlohmann::json& json, const KeyValueMaxLevel& record) {
  json = nlohmann::json{{"Key", record.Key}, {"Value", record.Value}, {"Source", record.Source}};
}

void from_json(const nlohmann::json& json, KeyValueMaxLevel& record) {
  record.Key = TextField(json, "Key");
  record.Value = TextField(json, "Value");
  record.Source = TextField(json, "Source");
}
