#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// A key and a value kept as text, with getters that read either as a number. Numbers are read in
/// the invariant form ('.' decimal point); the whole text, apart from surrounding spaces, must be
/// the number.
class KeyValue {
public:
  std::string Key;
  std::string Value;

  KeyValue() = default;
  KeyValue(std::string strKey, std::string strValue);

  /// Key as a 32-bit integer; throws std::invalid_argument when it is not one and
  /// std::out_of_range when it does not fit.
  int GetKeyToInt() const;
  /// Key as a float; throws std::invalid_argument when it is not a number and std::out_of_range
  /// when it does not fit a float.
  float GetKeyToFloat() const;
  /// Value as a 32-bit integer, failing like GetKeyToInt.
  int GetValueToInt() const;
  /// Value as a float, failing like GetKeyToFloat.
  float GetValueToFloat() const;

  /// Reads text as a 32-bit integer, failing like GetKeyToInt.
  static int ParseInt(std::string_view text);
  /// Reads text as a float, failing like GetKeyToFloat.
  static float ParseFloat(std::string_view text);
};

/// Writes "Key" and "Value".
void to_json(nlohmann::json& json, const KeyValue& record);
/// Reads "Key" and "Value"; a missing key leaves the field empty, a non-text one throws.
void from_json(const nlohmann::json& json, KeyValue& record);
