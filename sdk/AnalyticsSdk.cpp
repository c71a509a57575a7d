/*
 * Answers dependency checks through a delayed callback queue and records events and user
 * properties as JSON lines. FromSettings builds the options, and the constructor passes the remote
 * configuration its part of them together with the shared queue. Posted answers wait until Run
 * delivers them in the Routines phase, while event lines go to the file object within the logging
 * call itself.
 */
#include "sdk/AnalyticsSdk.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "sdk/SdkSettings.h"

namespace sdk {

AnalyticsSdk::Options AnalyticsSdk::Options::FromSettings(const engine::Settings& settings,
                                                          engine::Log& log) {
  Options options;
  if (const auto address = settings.Get(engine::Settings::kRemoteConfigUrl))
    options.remoteConfig.address = *address;
  if (const auto v = SdkSettings::Flag(settings, "remote_config_fail", log))
    options.remoteConfig.failFetch = *v;
  if (const auto v = SdkSettings::Seconds(settings, "remote_config_fetch_seconds", log))
    options.remoteConfig.fetchSeconds = *v;
  if (const auto v = SdkSettings::Seconds(settings, "analytics_dependency_seconds", log))
    options.dependencySeconds = *v;
  if (const auto text = settings.Get("analytics_dependency_status")) {
    // The parser takes no log and reports a bad name only as nullopt, so the warning is written
    // here.
    if (const auto status = ParseDependencyStatus(*text))
      options.dependencyStatus = *status;
    else
      log.Warning("Settings: 'analytics_dependency_status' is not a status name; its default is kept");
  }
  return options;
}

// Members are initialised in declaration order, so options_ and queue_ must stay declared before
// remoteConfig_, which is built from both.
AnalyticsSdk::AnalyticsSdk(engine::Engine& engine, const std::filesystem::path& dataFolder, Options options)
    : engine_(engine),
      options_(std::move(options)),
      queue_(engine, "AnalyticsSdk"),
      events_(engine.Logger(), JsonLinesFile::In(dataFolder, kFileName), "AnalyticsSdk"),
      remoteConfig_(engine.Logger(), queue_, JsonLinesFile::In(dataFolder, RemoteConfig::kStoreFileName),
                    options_.remoteConfig) {}

void AnalyticsSdk::Run(engine::FramePhase phase, engine::Engine& /*engine*/) {
  if (phase == engine::FramePhase::Routines) queue_.Deliver();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Copied into the callback, so the answer is fixed when the check is asked for and the lambda
  // needs no pointer to this object.
  const DependencyStatus status = options_.dependencyStatus;
  queue_.Post(options_.dependencySeconds, [status, done = std::move(done)] {
    if (done) done(status);
  });
}

void AnalyticsSdk::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line;
  line["event"] = name;
  // Set up front so that an event without parameters still writes {} here.
  line["parameters"] = nlohmann::ordered_json::object();
  // Each value keeps its own JSON type. A name given twice keeps its first position but its last
  // value.
  for (const auto& p : parameters)
    std::visit([&](const auto& value) { line["parameters"][p.name] = value; }, p.value);
  line["realtime"] = engine_.Time().realtimeSinceStartup;
  events_.Append(line);
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& property) {
  nlohmann::ordered_json line;
  line["user_property"] = name;
  line["value"] = property;
  line["realtime"] = engine_.Time().realtimeSinceStartup;
  events_.Append(line);
}

}  // namespace sdk
