#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

/// Characters in the roster; roster indices run 0 to 13.
inline constexpr int32_t kRosterSize = 14;

/// The player's progress record, kept in memory by the data owner and stored in the save file
/// "data.dat". Other parts of the game change its fields in place and decide when to save.
///
/// A loaded or new record keeps UnlockChar holding index 0 first, each index at most once, and only
/// indices 0 to 13.
class GameData {
public:
  int32_t Gem = 0;          ///< gem balance; never clamped
  double SaveTime = 0;      ///< time stamp of the last save, seconds since 2000-01-01 (local clock)
  int32_t Level = 1;        ///< the player's level, also the LevelID of the level played next
  int32_t CurrentChar = 0;  ///< selected character, roster index
  std::vector<int32_t> UnlockChar{0};  ///< owned characters, roster indices
  bool isBuyRemoveAds = false;         ///< remove-ads flag; stored but not used by the game
  int32_t CountShowFull = 0;  ///< interstitials requested since the free-character offer was last used
  int32_t AdsChar = -1;       ///< character offered for a free try by rewarded video; -1 for none
  int32_t CurrentEXP = 0;     ///< experience towards the next level

  /// Counts one interstitial request; from the third on, makes sure an unowned character is on offer.
  void AddCountShowFull(engine::Random& rng);
  /// Sets CountShowFull to 3 and offers a new unowned character 1 to 13 drawn at random, or none
  /// (-1) when all of them are owned.
  void ResetAdsChar(engine::Random& rng);
  /// Brings loaded values back to what the game can hold: Level to 1..levels (the catalogue's size;
  /// no upper bound when it is 0), CurrentEXP to 0..9, CountShowFull to 0 or more, CurrentChar to
  /// the roster (else 0) and AdsChar to the roster or -1. Returns one "Field old -> new" text for
  /// each value changed, for the log.
  std::vector<std::string> Clamp(int32_t levels);

  /// Gem += value, held at the ends of int32 instead of wrapping.
  void AddGems(int64_t value);

  friend bool operator==(const GameData&, const GameData&) = default;
};

/// value + delta held at the ends of int32, so a counter saturates instead of wrapping.
int32_t SaturatingAdd(int32_t value, int64_t delta);

/// The keys every writer of the save file writes, in their stored order.
inline constexpr const char* kGameDataKeys[] = {"Gem",           "SaveTime",      "Level",
                                                "CurrentChar",   "UnlockChar",    "isBuyRemoveAds",
                                                "CountShowFull", "AdsChar",       "CurrentEXP"};
/// The keys of kGameDataKeys that a save's JSON object lacks (all of them for a non-object).
std::vector<std::string> MissingGameDataKeys(const nlohmann::ordered_json& json);

/// The save file's JSON object: the nine fields in declaration order, SaveTime as a number (a
/// non-finite one as 0.0, since JSON cannot hold it and nothing reads it).
void to_json(nlohmann::ordered_json& json, const GameData& record);
/// Fills record from a JSON object: members are matched to fields by name, unknown members are
/// ignored and a missing one leaves the field as it was. UnlockChar items are appended to the list
/// already there, and the list is then reduced to its distinct indices 0 to 13 in first-occurrence
/// order. Throws (std::runtime_error naming the member) for anything but an object and for members
/// of the wrong type or range.
void from_json(const nlohmann::ordered_json& json, GameData& record);

/// The compact JSON text of record, as stored in the save file.
std::string SerializeGameData(const GameData& record);
/// A new record filled from the JSON text of a save; throws on malformed JSON (with the parser's
/// message) and as from_json.
GameData DeserializeGameData(std::string_view text);
