#pragma once

#include <nlohmann/json.hpp>
#include <string>

/// A key and a value kept as text, plus the text naming where they came from (left empty by both
/// constructors). The getters read like KeyValue's.
class KeyValueMaxLevel {
public:
  std::string Key;
  std::string Value;
  std::string Source;

  KeyValueMaxLevel() = default;
  KeyValueMaxLevel(std::string strKey, std::string strValue);

  /// Key as a 32-bit integer; throws std::invalid_argument or std::out_of_range like KeyValue.
  int GetKeyToInt() const;
  /// Key as a float; throws like KeyValue.
  float GetKeyToFloat() const;
  /// Value as a 32-bit integer; throws like KeyValue.
  int GetValueToInt() const;
  /// Value as a float; throws like KeyValue.
  float GetValueToFloat() const;
};

/// Writes "Key", "Value" and "Source".
void to_json(nlohmann::json& json, const KeyValueMaxLevel& record);
/// Reads "Key", "Value" and "Source"; a missing key leaves the field empty, a non-text one throws.
void from_json(const nlohmann::json& json, KeyValueMaxLevel& record);
