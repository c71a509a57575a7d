#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/AnalyticsTypes.h"
#include "sdk/CallbackQueue.h"
#include "sdk/JsonLinesFile.h"
#include "sdk/RemoteConfig.h"

namespace engine {
class Log;
class Settings;
}  // namespace engine

namespace sdk {

/// Stand-in for the analytics SDK and its remote configuration.
///
/// The dependency check answers Options::dependencyStatus after Options::dependencySeconds of
/// real time, on the main thread, like every other answer (see CallbackQueue). Events and user
/// properties go, one JSON line each, to "analytics_events.jsonl" in the data folder:
/// {"event": name, "parameters": {...}, "realtime": s} and
/// {"user_property": name, "value": text, "realtime": s}.
///
/// Add it with engine.AddSystem<sdk::AnalyticsSdk>(engine, dataFolder, options).
class AnalyticsSdk : public engine::EngineSystem {
public:
  struct Options {
    DependencyStatus dependencyStatus = DependencyStatus::Available;  ///< what the check answers
    /// Real seconds from the check to its answer. The stand-in has nothing to check, so it
    /// answers at the next frame; a test that needs a slow answer sets a delay.
    double dependencySeconds = 0.0;
    RemoteConfig::Options remoteConfig;

    /// Options from the settings "remote_config_url", "remote_config_fail",
    /// "remote_config_fetch_seconds", "analytics_dependency_seconds" and
    /// "analytics_dependency_status" (a status name such as "Available" or "UnavailableOther");
    /// a missing or bad value keeps the default.
    static Options FromSettings(const engine::Settings& settings, engine::Log& log);
  };

  /// Records into the data folder (empty: records nothing, keeps remote values in memory only).
  AnalyticsSdk(engine::Engine& engine, const std::filesystem::path& dataFolder, Options options);

  void Run(engine::FramePhase phase, engine::Engine& engine) override;

  /// Checks that the SDK can run; `done` hears the status on the main thread.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  /// The remote configuration.
  RemoteConfig& GetRemoteConfig() { return remoteConfig_; }

  /// Logs an event without parameters.
  void LogEvent(const std::string& name);
  /// Logs an event with parameters, kept in the given order.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  /// Sets a user property.
  void SetUserProperty(const std::string& name, const std::string& property);

  /// The file events go to.
  const std::filesystem::path& EventsFile() const { return events_.Path(); }

  /// Predefined event and parameter names.
  static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* kParameterValue = "value";
  static constexpr const char* kParameterItemName = "item_name";

  static constexpr const char* kFileName = "analytics_events.jsonl";

private:
  engine::Engine& engine_;
  Options options_;
  CallbackQueue queue_;
  JsonLinesFile events_;
  RemoteConfig remoteConfig_;
};

}  // namespace sdk
