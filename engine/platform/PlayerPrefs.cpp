/*
 * Keeps typed values in a sorted map and moves them to and from a JSON file. Construction loads
 * the main file, then the backup, and settles for an empty map when neither can be used. The
 * setters and deletions touch only the map; Save turns the whole map into text and replaces the
 * file. The value's type is not written separately: it is recovered from the JSON form, an
 * integer, a number with a fraction or exponent, or a string.
 */
#include "engine/platform/PlayerPrefs.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/platform/AsideSuffix.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

using nlohmann::json;

// A float widened to double prints as 0.10000000149011612; going through the float's shortest
// text first stores 0.1, which still reads back to the very same float.
double FloatForJson(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  const double shortest = std::strtod(text, nullptr);
  // The short text is used only if it narrows back to the same float; otherwise the plain widened
  // value is stored.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The parser keeps non-negative integers as unsigned, so they are compared as such. Read as
// int64_t, 18446744073709551615 would turn into -1 and seem to fit.
bool FitsInt32(const json& number) {
  if (number.is_number_unsigned()) {
    return number.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  }
  const auto wide = number.get<int64_t>();
  return wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max();
}

// Converting a double beyond the float range is undefined, so 1e39, above the largest float of
// about 3.4e38, has to be caught before the cast in ReadEntries.
bool FitsFloat(const json& number) {
  const double wide = number.get<double>();
  return wide >= -std::numeric_limits<float>::max() && wide <= std::numeric_limits<float>::max();
}

}  // namespace

PlayerPrefs::PlayerPrefs(Log& log, std::filesystem::path folder)
    : log_(log), path_(std::move(folder) / kFileName) {
  Load();
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const {
  return Get(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

void PlayerPrefs::SetString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(key, std::string(defaultValue));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  // The map can find a string_view without building a string, so the erase goes through the
  // iterator; a missing key is no error.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PlayerPrefs::DeleteAll() { values_.clear(); }

bool PlayerPrefs::Save() {
  try {
    WriteFileAtomically(path_, Serialise(), /*keepBackup=*/true);
    return true;
  } catch (const std::exception& e) {
    log_.Error(std::string("PlayerPrefs: preferences not saved: ") + e.what());
    return false;
  }
}

// The stored type must match exactly, with no conversion between numbers: after SetInt("a", 3),
// GetFloat("a") gives its default, not 3.
template <typename T>
T PlayerPrefs::Get(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::Serialise() const {
  json object = json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      object[key] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      // A whole float such as 2 is dumped as 2.0, so it loads as a float again and not as an
      // integer.
      object[key] = FloatForJson(*f);
    } else {
      object[key] = std::get<std::string>(value);
    }
  }
  // Text that is not valid UTF-8 is stored with replacement characters rather than lost whole.
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::filesystem::path PlayerPrefs::BackupPath() const {
  auto backup = path_;
  backup += ".bak";
  return backup;
}

// Runs once, from the constructor, while the map is empty. A missing main file also leads to the
// backup. The reason stays empty when there was no main file, so a first launch with neither file
// starts without a warning.
void PlayerPrefs::Load() {
  const auto backup = BackupPath();
  std::string reason;
  if (PathTaken(path_)) {
    if (TryLoad(path_, values_, reason)) return;
    SetAside(path_, reason);
  }
  if (!PathTaken(backup)) {
    if (!reason.empty()) log_.Warning("PlayerPrefs: no backup; starting with empty preferences");
    return;
  }
  std::string backupReason;
  // Restored values live only in memory; the main file is not written again until the next Save.
  if (TryLoad(backup, values_, backupReason)) {
    log_.Warning("PlayerPrefs: preferences restored from " + backup.filename().string());
    return;
  }
  SetAside(backup, backupReason);
  log_.Warning("PlayerPrefs: starting with empty preferences");
}

// Fills the target only on success and the reason only on failure, so a damaged main file leaves
// nothing behind for the backup to mix with.
bool PlayerPrefs::TryLoad(const std::filesystem::path& path, Values& into, std::string& reason) const {
  const auto read = ReadFile(path, DataFileLimits());
  if (!read.bytes) {
    reason = read.error;
    return false;
  }
  json parsed;
  try {
    parsed = json::parse(*read.bytes, nullptr, /*allow_exceptions=*/false);
  } catch (const json::exception&) {
    // Numbers too large for a double still throw with exceptions turned off.
    parsed = json(json::value_t::discarded);
  }
  if (parsed.is_discarded()) {
    reason = "not valid JSON";
    return false;
  }
  if (!parsed.is_object()) {
    reason = "not a JSON object";
    return false;
  }
  Values loaded;
  ReadEntries(parsed, loaded);
  into = std::move(loaded);
  return true;
}

// One bad entry costs only itself, not the file. An integer out of range, such as 3000000000, is
// dropped rather than read as a float, and so are booleans, nulls and nested values. A dropped key
// is not in the map, so the next Save writes the file without it.
void PlayerPrefs::ReadEntries(const json& object, Values& into) const {
  for (const auto& [key, value] : object.items()) {
    if (value.is_number_integer() && FitsInt32(value)) {
      into.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
    } else if (value.is_number_float() && FitsFloat(value)) {
      into.emplace(key, static_cast<float>(value.get<double>()));
    } else if (value.is_string()) {
      into.emplace(key, value.get<std::string>());
    } else {
      log_.Warning("PlayerPrefs: ignored key '" + key + "': not an int, float or string in range");
    }
  }
}

// Failing to move the file is only reported, and loading goes on either way.
void PlayerPrefs::SetAside(const std::filesystem::path& path, const std::string& reason) const {
  const auto aside = MoveAside(path, AsideSuffix());
  const std::string where =
      aside ? "moved aside to " + aside->filename().string() : "could not be moved aside";
  log_.Warning("PlayerPrefs: " + path.filename().string() + " is damaged (" + reason + "); " + where);
}

}  // namespace engine
