#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// The application's settings: string values under snake_case keys (the application id, the
/// mediation app key, the service hosts, ...). None is compiled in. They come from a JSON file
/// packed with the game, are overridden by the environment (FREEZELINE_<KEY IN UPPER SNAKE CASE>)
/// and then by the command line (`--set key=value`). The environment is consulted for the known keys
/// and the keys the file names; the command line may add any key.
///
/// Values are treated as secrets: log lines name keys, files and positions, never a value.
class Settings {
public:
  /// Reads the environment variable of the given name; empty when it is not set.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  /// Reads the file, then the environment, then the `--set` entries (each "key=value").
  /// A missing or malformed file is a warning and yields no values from the file.
  Settings(Log& log, const std::filesystem::path& file, const std::vector<std::string>& commandLine,
           const Environment& environment = ProcessEnvironment);

  /// The value under the key; empty when no source gives it a non-empty value.
  std::optional<std::string> Get(std::string_view key) const;
  /// The value under the key read as a finite number from minimum to maximum; a value that does
  /// not parse or lies outside is reported by its key (never its text) and reads as absent.
  std::optional<double> GetNumber(std::string_view key, double minimum, double maximum) const;
  /// The value under the key read as a switch (ParseFlag); a value that is not one is reported
  /// by its key and reads as absent.
  std::optional<bool> GetFlag(std::string_view key) const;

  /// Reads a whole text (spaces around it allowed) as a finite number; absent when it is not one.
  static std::optional<double> ParseNumber(std::string_view text);
  /// Reads a switch: "true", "1", "yes", "on" or "false", "0", "no", "off".
  static std::optional<bool> ParseFlag(std::string_view text);

  /// The environment variable that overrides a key: "application_id" -> "FREEZELINE_APPLICATION_ID".
  static std::string EnvironmentName(std::string_view key);
  /// Looks a variable up in this process's environment.
  static std::optional<std::string> ProcessEnvironment(const std::string& name);

  /// The application id given to the campaign service and the player event API.
  static constexpr const char* kApplicationId = "application_id";
  /// The ad-mediation SDK's app key.
  static constexpr const char* kMediationAppKey = "mediation_app_key";
  /// The cross-promotion campaign service's host.
  static constexpr const char* kCampaignHost = "campaign_host";
  /// The player event API's host.
  static constexpr const char* kEventApiHost = "event_api_host";
  /// Where the remote configuration is fetched from.
  static constexpr const char* kRemoteConfigUrl = "remote_config_url";
  /// The keys the game expects a value for; a missing one is reported by name.
  static constexpr const char* kKnownKeys[] = {kApplicationId, kMediationAppKey, kCampaignHost, kEventApiHost,
                                               kRemoteConfigUrl};

private:
  void ReadFile(const std::filesystem::path& file);
  void ReadEnvironment(const Environment& environment);
  void ReadCommandLine(const std::vector<std::string>& commandLine);
  void ReportMissing() const;
  void Reject(std::string_view key, std::string_view expected) const;

  Log& log_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
