#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Device;
}

/// The body of a level event: a race's outcome ("win" or "lose") under the level's name.
struct APILevelEvent {
  std::string name;                  ///< "Level_" followed by the level id
  std::string value;                 ///< "win" or "lose"
  std::string appId;                 ///< the application id
  std::string deviceId;              ///< the device's identifier
  std::string version;               ///< the app's version
  std::string os;                    ///< "1" on Android, "2" on any other platform
  std::string deviceName;            ///< the device's model
  std::string facebookId = "null";   ///< always the text "null"
  std::string firebaseId = "null";   ///< always the text "null"
  int32_t iapType = 0;               ///< 1 once sent through LevelTracking

  APILevelEvent() = default;
  /// The fixed fields filled from the application id and the device.
  APILevelEvent(std::string appId, const engine::Device& device);
};

void to_json(nlohmann::ordered_json& json, const APILevelEvent& event);
