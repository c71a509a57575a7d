/*
 * Turns each in-app event into a JSON line stamped with real time and hands it to the events file.
 */
#include "sdk/AttributionSdk.h"

#include "engine/core/Engine.h"

namespace sdk {

AttributionSdk::AttributionSdk(engine::Engine& engine, const std::filesystem::path& dataFolder)
    : engine_(engine), file_(engine.Logger(), JsonLinesFile::In(dataFolder, kFileName), "AttributionSdk") {}

void AttributionSdk::SendEvent(const std::string& eventName,
                               const std::map<std::string, std::string>& eventValues) {
  nlohmann::ordered_json line;
  line["event"] = eventName;
  // Starts as an object so that an event without values writes {} and not null.
  line["values"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : eventValues) line["values"][key] = value;
  line["realtime"] = engine_.Time().realtimeSinceStartup;
  file_.Append(line);
  ++sent_;
}

}  // namespace sdk
