#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "src/tools/KeyValue.h"

/// A KeyValue plus the text naming where it came from (left empty by both constructors).
class KeyValueMaxLevel : public KeyValue {
public:
  using KeyValue::KeyValue;

  std::string Source;
};

/// Writes "Key", "Value" and "Source".
void to_json(nlohmann::json& json, const KeyValueMaxLevel& record);
/// Reads "Key", "Value" and "Source"; a missing key leaves the field empty, a non-text one throws.
void from_json(const nlohmann::json& json, KeyValueMaxLevel& record);
