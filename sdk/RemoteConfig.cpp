/*
 * Moves string values from the source to fetched_ and from there to active_. A fetch replaces
 * fetched_ alone; an activation moves it into active_ and writes the store file, from which the
 * constructor fills active_ at the next start. Both run as queued callbacks that use this object,
 * so it must live until they have run.
 */
#include "sdk/RemoteConfig.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "sdk/CallbackQueue.h"

namespace sdk {

RemoteConfig::RemoteConfig(engine::Log& log, CallbackQueue& queue, std::filesystem::path storeFile,
                           Options options)
    : log_(log), queue_(queue), storeFile_(std::move(storeFile)), options_(std::move(options)) {
  LoadStored();
}

FetchTask RemoteConfig::Faulted(std::string why) {
  FetchTask task;
  task.IsCompleted = true;
  task.IsFaulted = true;
  task.Exception = "RemoteConfig: fetch failed: " + std::move(why);
  return task;
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done) {
  const double asked = queue_.Now();
  queue_.Post(options_.fetchSeconds, [this, asked, cacheExpirationSeconds, done = std::move(done)] {
    FetchTask task;
    // Age is measured from the request: asked at 100 with the last read at 95, an expiry of 10
    // reuses the values. A request made before an earlier fetch finished has a negative age and
    // reuses its result even at expiry 0.
    if (lastFetch_ && asked - *lastFetch_ < cacheExpirationSeconds) {
      task.IsCompleted = true;
    } else {
      Values values;
      task = ReadSource(values);
      // A fault leaves fetched_ and lastFetch_ alone, so values waiting for activation survive it.
      if (!task.IsFaulted) {
        fetched_ = std::move(values);
        lastFetch_ = queue_.Now();
        ++successfulFetches_;
      }
    }
    if (done) done(task);
  });
}

FetchTask RemoteConfig::ReadSource(Values& into) const {
  if (options_.failFetch) return Faulted("the network is unavailable");
  if (options_.address.empty()) return Faulted("no remote configuration address is set");
  std::string path = options_.address;
  constexpr std::string_view kFileScheme = "file://";
  if (path.starts_with(kFileScheme)) {
    path.erase(0, kFileScheme.size());
  } else if (path.find("://") != std::string::npos) {
    return Faulted("only file addresses can be fetched in this build");
  }
  const auto text = engine::ReadWholeFile(path);
  if (!text) return Faulted("the source could not be read");
  auto values = ParseValues(*text);
  if (!values) return Faulted("the source is not a JSON object");
  into = std::move(*values);
  FetchTask task;
  task.IsCompleted = true;
  return task;
}

std::optional<RemoteConfig::Values> RemoteConfig::ParseValues(const std::string& text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  Values values;
  // {"a": "x", "b": 3} gives x, without quotes, and 3.
  for (const auto& [key, value] : json.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
  queue_.Post(0, [this, done = std::move(done)] {
    // Checked at delivery: an activation posted right after a fetch with fetchSeconds 0 runs after
    // it and sees its values.
    const bool fresh = fetched_.has_value();
    if (fresh) {
      active_ = std::move(*fetched_);
      // A moved-from optional still holds a value, so without the reset the next activation would
      // count as fresh and replace active_ with leftovers.
      fetched_.reset();
      Store();
    }
    if (done) done(fresh);
  });
}

std::optional<std::string> RemoteConfig::GetValue(std::string_view key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

void RemoteConfig::LoadStored() {
  std::error_code error;
  // The error_code overload returns false instead of throwing; a missing file is a normal first
  // start and logs nothing.
  if (storeFile_.empty() || !std::filesystem::exists(storeFile_, error)) return;
  const auto text = engine::ReadWholeFile(storeFile_);
  auto values = text ? ParseValues(*text) : std::nullopt;
  if (!values) {
    log_.Warning("RemoteConfig: the stored configuration could not be read; starting without it");
    return;
  }
  active_ = std::move(*values);
}

void RemoteConfig::Store() const {
  if (storeFile_.empty()) return;
  try {
    engine::WriteFileAtomically(storeFile_, nlohmann::json(active_).dump(), false);
  } catch (const std::exception& e) {
    log_.Error(std::string("RemoteConfig: the active configuration could not be kept: ") + e.what());
  }
}

}  // namespace sdk
