#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/AnalyticsTypes.h"

namespace engine {
class Log;
}

namespace sdk {

class CallbackQueue;

/// The analytics SDK's remote configuration: string values under keys, fetched from a source,
/// then activated. Only active values are read. Activated values are kept in
/// "remote_config.json" in the data folder, so a later start reads the values that were active
/// before until a new fetch is activated, as on a phone.
///
/// The source is a settings address: a file path, or a "file://" address. Its content is one
/// JSON object; a string member is taken as it is, any other member as its compact JSON text.
/// Addresses of other kinds, a source that cannot be read or parsed, and Options::failFetch all
/// make the fetch fault. Neither the address nor any value is ever logged.
class RemoteConfig {
public:
  struct Options {
    std::string address;        ///< where values are fetched from; empty: every fetch faults
    bool failFetch = false;     ///< makes every fetch fault, as without a network
    /// Real seconds from a fetch request to its answer. The source is a local file, read at
    /// once, so the answer comes at the next frame; a slow network is a setting.
    double fetchSeconds = 0.0;
  };

  /// A remote configuration that answers through `queue` and keeps its active values in
  /// `storeFile` (empty: kept in memory only).
  RemoteConfig(engine::Log& log, CallbackQueue& queue, std::filesystem::path storeFile, Options options);

  /// Fetches the values; `done` hears the outcome on the main thread. Values fetched less than
  /// cacheExpirationSeconds of real time ago are reused without reading the source.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done);
  /// Makes the fetched values active; `done` (optional) hears whether there were new ones.
  void ActivateAsync(std::function<void(bool)> done = {});
  /// The active value under a key; absent when it has none.
  std::optional<std::string> GetValue(std::string_view key) const;
  /// Every active value.
  const std::map<std::string, std::string, std::less<>>& ActiveValues() const { return active_; }
  /// Number of fetches that read the source successfully.
  int SuccessfulFetchCount() const { return successfulFetches_; }

  static constexpr const char* kStoreFileName = "remote_config.json";

private:
  using Values = std::map<std::string, std::string, std::less<>>;

  FetchTask ReadSource(Values& into) const;
  static std::optional<Values> ParseValues(const std::string& text);
  void LoadStored();
  void Store() const;
  static FetchTask Faulted(std::string why);

  engine::Log& log_;
  CallbackQueue& queue_;
  std::filesystem::path storeFile_;
  Options options_;
  Values active_;
  std::optional<Values> fetched_;    ///< fetched and not yet activated
  std::optional<double> lastFetch_;  ///< real time of the last successful read of the source
  int successfulFetches_ = 0;
};

}  // namespace sdk
