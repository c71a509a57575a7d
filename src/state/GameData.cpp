/*
 * Keeps the rules of the progress record: counters that saturate, the offer of a free character,
 * and conversion to and from JSON. Reading text runs from_json, which also tidies UnlockChar;
 * Clamp is a separate step, because it needs the number of levels from the caller.
 * AddCountShowFull drives the offer and calls ResetAdsChar when there is no offer or the offered
 * character has since been unlocked. Random draws come from the generator passed in.
 */
#include "src/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Random.h"
#include "src/state/JsonFields.h"

namespace {

bool Owns(const std::vector<int32_t>& owned, int32_t index) {
  return std::find(owned.begin(), owned.end(), index) != owned.end();
}

bool OwnsEveryOfferable(const std::vector<int32_t>& owned) {
  // Starts at 1 because index 0 is owned from the start and is never drawn as an offer.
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
    // Checking against kept itself removes repeats: {0, 5, 5, 20} becomes {0, 5}.
    if (index >= 0 && index < kRosterSize && !Owns(kept, index)) kept.push_back(index);
  }
  return kept;
}

}  // namespace

// The longest useful move is from one end of int32 to the other, 4294967295, so limiting delta to
// that never changes the clamped result. Adding 10 to 2147483640 gives 2147483647.
int32_t SaturatingAdd(int32_t value, int64_t delta) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Both halves are held first, so the sum itself cannot overflow 64 bits.
  const int64_t sum = static_cast<int64_t>(value) + std::clamp(delta, kMin - kMax, kMax - kMin);
  return static_cast<int32_t>(std::clamp(sum, kMin, kMax));
}

std::vector<std::string> MissingGameDataKeys(const nlohmann::ordered_json& json) {
  std::vector<std::string> missing;
  for (const char* key : kGameDataKeys) {
    if (!json.is_object() || !json.contains(key)) missing.emplace_back(key);
  }
  return missing;
}

void GameData::AddGems(int64_t value) { Gem = SaturatingAdd(Gem, value); }

std::vector<std::string> GameData::Clamp(int32_t levels) {
  std::vector<std::string> changes;
  // Both bounds are inclusive. The text is built before the field is overwritten, since it quotes
  // the old value.
  auto hold = [&changes](const char* name, int32_t& field, int32_t low, int32_t high, int32_t fallback) {
    if (field >= low && field <= high) return;
    changes.push_back(std::string(name) + " " + std::to_string(field) + " -> " + std::to_string(fallback));
    field = fallback;
  };
  const int32_t topLevel = levels > 0 ? levels : std::numeric_limits<int32_t>::max();
  // Level and CurrentEXP move to the nearest bound. The fields below take a fixed fallback
  // instead, because the nearest index would pick an unrelated character: a CurrentChar of 20
  // becomes 0, not 13.
  hold("Level", Level, 1, topLevel, std::clamp(Level, 1, topLevel));
  hold("CurrentEXP", CurrentEXP, 0, 9, std::clamp(CurrentEXP, 0, 9));
  hold("CountShowFull", CountShowFull, 0, std::numeric_limits<int32_t>::max(), 0);
  hold("CurrentChar", CurrentChar, 0, kRosterSize - 1, 0);
  hold("AdsChar", AdsChar, -1, kRosterSize - 1, -1);
  return changes;
}

void GameData::AddCountShowFull(engine::Random& rng) {
  CountShowFull = SaturatingAdd(CountShowFull, 1);
  // The third request takes the count from 2 to 3 and draws the first offer. Later requests keep
  // that offer until its character is owned.
  if (CountShowFull < 3) return;
  if (AdsChar == -1 || Owns(UnlockChar, AdsChar)) ResetAdsChar(rng);
}

void GameData::ResetAdsChar(engine::Random& rng) {
  // Keeps the threshold in AddCountShowFull met, so the next request can replace an offer that has
  // become owned.
  CountShowFull = 3;
  AdsChar = -1;
  // Asking whether every offerable index is owned, rather than counting entries, also ends the draw
  // for a list that has lost its index 0 or holds a duplicate.
  if (OwnsEveryOfferable(UnlockChar)) return;
  int32_t drawn = 0;
  do {
    // The upper end is exclusive, so 1 to 13 can come out. The check above guarantees that at
    // least one of them ends the loop.
    drawn = rng.Range(1, kRosterSize);
  } while (Owns(UnlockChar, drawn));
  AdsChar = drawn;
}

void to_json(nlohmann::ordered_json& json, const GameData& record) {
  // An ordered object keeps insertion order, so these assignments must stay in step with
  // kGameDataKeys.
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
  // A new record already holds index 0, and the saved items follow it: [3, 5] gives {0, 3, 5},
  // while [0, 3] gives {0, 0, 3}, which Normalised reduces to {0, 3}.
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
  // The library fills a default-constructed record, so a member the save lacks keeps its initial
  // value.
  return nlohmann::ordered_json::parse(text).get<GameData>();
}
