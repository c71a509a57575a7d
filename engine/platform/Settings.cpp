/*
 * Merges string settings from three sources into one map, where a later source replaces the value
 * of an earlier one. The constructor does all the reading and then warns about expected keys that
 * are still without a value. Values stay text until a getter parses them, so a badly formed number
 * or switch is reported when it is asked for, each time, and reads as absent.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

using nlohmann::json;

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
// Gives the short form for the log, 0.5 where std::to_string would give 0.500000.
std::string JsonNumber(double value) { return json(value).dump(); }

bool IsLowerOrDigit(char c) {
  return std::islower(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

Settings::Settings(Log& log, const std::filesystem::path& file, const std::vector<std::string>& commandLine,
                   const Environment& environment)
    : log_(log) {
  // The order sets the precedence and must stay: the environment step also looks up the keys the
  // file brought in, and the missing keys are known only after the last source.
  ReadFile(file);
  ReadEnvironment(environment);
  ReadCommandLine(commandLine);
  ReportMissing();
}

std::optional<std::string> Settings::Get(std::string_view key) const {
  auto it = values_.find(key);
  // An empty value counts as absent, so the entry "key=" on the command line hides a value from
  // the file.
  if (it == values_.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::optional<double> Settings::GetNumber(std::string_view key, double minimum, double maximum) const {
  const auto text = Get(key);
  if (!text) return std::nullopt;
  const auto value = ParseNumber(*text);
  // Both bounds are allowed values. The warning names the key and the range but not the text
  // found.
  if (!value || *value < minimum || *value > maximum) {
    Reject(key, "a number from " + JsonNumber(minimum) + " to " + JsonNumber(maximum));
    return std::nullopt;
  }
  return value;
}

std::optional<bool> Settings::GetFlag(std::string_view key) const {
  const auto text = Get(key);
  if (!text) return std::nullopt;
  const auto value = ParseFlag(*text);
  // A missing key is silent, while text that is not a switch is logged; the caller sees no value
  // in both cases.
  if (!value) Reject(key, "true or false");
  return value;
}

std::optional<double> Settings::ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12px" stops at 'p' and is refused. The finite check is needed
  // because from_chars also accepts "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<bool> Settings::ParseFlag(std::string_view text) {
  // The comparison is exact, so "True" or " on" is not a switch.
  for (std::string_view yes : {"true", "1", "yes", "on"})
    if (text == yes) return true;
  for (std::string_view no : {"false", "0", "no", "off"})
    if (text == no) return false;
  return std::nullopt;
}

void Settings::Reject(std::string_view key, std::string_view expected) const {
  log_.Warning("Settings: '" + std::string(key) + "' is not " + std::string(expected) + "; its default is kept");
}

// An underscore goes before a capital that follows a lowercase letter or a digit, and replaces
// each character that is not a letter or digit. "appKey2Go" becomes FREEZELINE_APP_KEY2_GO, while
// "URL" stays together. Keys such as "ad-unit" and "ad_unit" share one variable.
std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "FREEZELINE_";
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (IsUpper(c) && i > 0 && IsLowerOrDigit(key[i - 1])) name += '_';
    name += std::isalnum(static_cast<unsigned char>(c))
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : '_';
  }
  return name;
}

std::optional<std::string> Settings::ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // Unset and set-but-empty differ: an unset variable leaves the earlier value, an empty one
  // replaces it and Get then reports the key as absent.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void Settings::ReadFile(const std::filesystem::path& file) {
  const auto text = ReadWholeFile(file);
  if (!text) {
    log_.Warning("Settings: " + file.string() + " not found; no settings read from it");
    return;
  }
  json parsed;
  try {
    parsed = json::parse(*text);
  } catch (const json::parse_error& e) {
    // The parser's own message quotes the text it choked on, which may be a value.
    log_.Warning("Settings: " + file.string() + " is not valid JSON (byte " + std::to_string(e.byte) +
                 "); no settings read from it");
    return;
  }
  if (!parsed.is_object()) {
    log_.Warning("Settings: " + file.string() + " is not a JSON object; no settings read from it");
    return;
  }
  for (const auto& [key, value] : parsed.items()) {
    // Numbers and switches must be quoted in the file: "5" is kept and parsed later by GetNumber,
    // a bare 5 is ignored.
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      log_.Warning("Settings: key '" + key + "' is not a string; ignored");
    }
  }
}

void Settings::ReadEnvironment(const Environment& environment) {
  // The known keys are looked up even when the file gave nothing, and the set keeps a key that is
  // in both groups from being looked up twice.
  std::set<std::string> keys(std::begin(kKnownKeys), std::end(kKnownKeys));
  for (const auto& entry : values_) keys.insert(entry.first);
  for (const auto& key : keys) {
    if (auto value = environment(EnvironmentName(key))) values_[key] = std::move(*value);
  }
}

void Settings::ReadCommandLine(const std::vector<std::string>& commandLine) {
  for (const auto& entry : commandLine) {
    // Only the first '=' splits, so "a=b=c" sets a to "b=c". When a key is repeated, the last
    // entry wins.
    const auto equals = entry.find('=');
    // The entry is not echoed: a mistyped one may be nothing but a value.
    if (equals == std::string::npos) {
      log_.Warning("Settings: ignored a --set entry without '='");
    } else if (equals == 0) {
      log_.Warning("Settings: ignored a --set entry without a key");
    } else {
      values_[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
  }
}

void Settings::ReportMissing() const {
  std::string missing;
  for (const char* key : kKnownKeys) {
    // Going through Get makes an empty value count as missing too.
    if (Get(key)) continue;
    missing += missing.empty() ? "" : ", ";
    missing += key;
  }
  if (!missing.empty()) log_.Warning("Settings: no value for " + missing);
}

}  // namespace engine
