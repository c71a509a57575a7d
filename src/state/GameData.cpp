#include "src/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "src/state/JsonFields.h"

namespace {

bool Owns(const std::vector<int32_t>& owned, int32_t index) {
  return std::find(owned.begin(), owned.end(), index) != owned.end();
}

bool OwnsEveryOfferable(const std::vector<int32_t>& owned) {
  for (int32_t index = 1; index < kRosterSize; ++index) {
    if (!Owns(owned, index)) return false;
  }
  return true;
}

// Distinct roster indices in first-occurrence order; anything outside the roster is dropped, since
// it would index past the character list wherever the list is shown.
std::vector<int32_t> Normalised(const std::vector<int32_t>& items) {
  std::vector<int32_t> kept;
  for (const int32_t index : items) {
    if (index >= 0 && index < kRosterSize && !Owns(kept, index)) kept.push_back(index);
  }
  return kept;
}

}  // namespace

void GameData::AddCountShowFull(engine::Random& rng) {
  ++CountShowFull;
  if (CountShowFull < 3) return;
  if (AdsChar == -1 || Owns(UnlockChar, AdsChar)) ResetAdsChar(rng);
}

void GameData::ResetAdsChar(engine::Random& rng) {
  CountShowFull = 3;
  AdsChar = -1;
  // Asking whether every offerable index is owned, rather than counting entries, also ends the draw
  // for a list that has lost its index 0 or holds a duplicate.
  if (OwnsEveryOfferable(UnlockChar)) return;
  int32_t drawn = 0;
  do {
    drawn = rng.Range(1, kRosterSize);
  } while (Owns(UnlockChar, drawn));
  AdsChar = drawn;
}

void to_json(nlohmann::ordered_json& json, const GameData& record) {
  json = nlohmann::ordered_json::object();
  json["Gem"] = record.Gem;
  json["SaveTime"] = std::isfinite(record.SaveTime) ? record.SaveTime : 0.0;
  json["Level"] = record.Level;
  json["CurrentChar"] = record.CurrentChar;
  json["UnlockChar"] = record.UnlockChar;
  json["isBuyRemoveAds"] = record.isBuyRemoveAds;
  json["CountShowFull"] = record.CountShowFull;
  json["AdsChar"] = record.AdsChar;
  json["CurrentEXP"] = record.CurrentEXP;
}

void from_json(const nlohmann::ordered_json& json, GameData& record) {
  JsonFields::Object(json, "save data");
  JsonFields::ReadInt32(json, "Gem", record.Gem);
  JsonFields::ReadDouble(json, "SaveTime", record.SaveTime);
  JsonFields::ReadInt32(json, "Level", record.Level);
  JsonFields::ReadInt32(json, "CurrentChar", record.CurrentChar);
  if (const auto found = json.find("UnlockChar"); found != json.end()) {
    for (const auto& item : JsonFields::Array(*found, "UnlockChar")) {
      record.UnlockChar.push_back(JsonFields::Int32Value(item, "UnlockChar item"));
    }
  }
  record.UnlockChar = Normalised(record.UnlockChar);
  JsonFields::ReadBool(json, "isBuyRemoveAds", record.isBuyRemoveAds);
  JsonFields::ReadInt32(json, "CountShowFull", record.CountShowFull);
  JsonFields::ReadInt32(json, "AdsChar", record.AdsChar);
  JsonFields::ReadInt32(json, "CurrentEXP", record.CurrentEXP);
}

std::string SerializeGameData(const GameData& record) {
  return JsonFields::Write(nlohmann::ordered_json(record));
}

GameData DeserializeGameData(std::string_view text) {
  return nlohmann::ordered_json::parse(text).get<GameData>();
}
