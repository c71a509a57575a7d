#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

/// The ad settings that remote configuration can change. They are loaded and held; no rule of
/// the game reads them yet.
///
/// Stored form: one JSON object with the field names as keys and integers as values. A missing
/// key leaves its field at 0 and keys that are not fields are ignored.
class GameConfig {
public:
  int32_t LevelDisplayBanner = 0;
  int32_t LevelDisplayAdsFull = 0;
  int32_t DelayAdsFullAfterVideoReward = 0;
  int32_t DelayAdsFullAfterVideoRewardRemoveAds = 0;

  /// Reads the stored form. Throws std::invalid_argument, saying why, for a text that is not a
  /// JSON object or a field value that is not a 32-bit integer.
  static GameConfig FromJson(std::string_view text);
  /// The stored form, compact, fields in declaration order.
  std::string ToJson() const;

  bool operator==(const GameConfig&) const = default;
};

/// Writes the four fields.
void to_json(nlohmann::ordered_json& json, const GameConfig& config);
