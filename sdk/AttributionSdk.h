#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "sdk/JsonLinesFile.h"

namespace sdk {

/// Stand-in for the attribution SDK: in-app events with string values. What the real SDK would
/// send to its servers is appended as one JSON line per event to "attribution_events.jsonl" in
/// the data folder: {"event": name, "values": {...}, "realtime": seconds since start}.
///
/// Add it with engine.AddSystem<sdk::AttributionSdk>(engine, dataFolder).
class AttributionSdk : public engine::EngineSystem {
public:
  /// Records into the data folder; an empty folder records nothing.
  AttributionSdk(engine::Engine& engine, const std::filesystem::path& dataFolder);

  /// Sends an in-app event.
  void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues);

  /// Number of events sent since start.
  int SentCount() const { return sent_; }
  /// The file the events go to.
  const std::filesystem::path& EventsFile() const { return file_.Path(); }

  static constexpr const char* kFileName = "attribution_events.jsonl";

private:
  engine::Engine& engine_;
  JsonLinesFile file_;
  int sent_ = 0;
};

}  // namespace sdk
