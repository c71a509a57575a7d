/*
 * Turns the text stored under a settings key into a typed value, with the parsing itself left to
 * engine::Settings. Absent and rejected values both come back as nullopt; only a rejected one also
 * logs a warning.
 */
#include "sdk/SdkSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace sdk {

std::optional<double> SdkSettings::ParseNumber(std::string_view text) {
  return engine::Settings::ParseNumber(text);
}

std::optional<bool> SdkSettings::ParseFlag(std::string_view text) { return engine::Settings::ParseFlag(text); }

std::optional<double> SdkSettings::Seconds(const engine::Settings& settings, std::string_view key,
                                           engine::Log& log) {
  const auto text = settings.Get(key);
  if (!text) return std::nullopt;
  const auto value = ParseNumber(*text);
  // The absence test comes first because dereferencing an empty optional is undefined; 0 itself is
  // accepted.
  if (!value || *value < 0) {
    Reject(log, key, "a number of seconds of at least 0");
    return std::nullopt;
  }
  return value;
}

std::optional<double> SdkSettings::Fraction(const engine::Settings& settings, std::string_view key,
                                            engine::Log& log) {
  const auto text = settings.Get(key);
  if (!text) return std::nullopt;
  const auto value = ParseNumber(*text);
  // Both ends count as valid, so 0 and 1 pass while 1.5 is reported.
  if (!value || *value < 0 || *value > 1) {
    Reject(log, key, "a number from 0 to 1");
    return std::nullopt;
  }
  return value;
}

std::optional<bool> SdkSettings::Flag(const engine::Settings& settings, std::string_view key,
                                      engine::Log& log) {
  const auto text = settings.Get(key);
  if (!text) return std::nullopt;
  const auto value = ParseFlag(*text);
  // The value is already empty here, so the return below yields nullopt without a branch of its
  // own.
  if (!value) Reject(log, key, "true or false");
  return value;
}

void SdkSettings::Reject(engine::Log& log, std::string_view key, std::string_view expected) {
  log.Warning("Settings: '" + std::string(key) + "' is not " + std::string(expected) +
              "; its default is kept");
}

}  // namespace sdk
