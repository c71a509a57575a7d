#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Log;
class Settings;
}  // namespace engine

namespace sdk {

/// Reads the stand-in SDKs' own settings (fill, delays, forced failures) from the game's
/// settings. A value that does not parse is reported by its key, never by its text, and reads as
/// absent, so the SDK keeps its default.
class SdkSettings {
public:
  SdkSettings() = delete;

  /// A duration in seconds: a finite number of at least 0.
  static std::optional<double> Seconds(const engine::Settings& settings, std::string_view key,
                                       engine::Log& log);
  /// A number between 0 and 1.
  static std::optional<double> Fraction(const engine::Settings& settings, std::string_view key,
                                        engine::Log& log);
  /// A switch: "true", "1", "yes", "on" or "false", "0", "no", "off".
  static std::optional<bool> Flag(const engine::Settings& settings, std::string_view key, engine::Log& log);

  /// Reads a whole text as a finite number; absent when it is not one.
  static std::optional<double> ParseNumber(std::string_view text);
  /// Reads a switch as Flag does; absent when it is not one.
  static std::optional<bool> ParseFlag(std::string_view text);

private:
  static void Reject(engine::Log& log, std::string_view key, std::string_view expected);
};

}  // namespace sdk
