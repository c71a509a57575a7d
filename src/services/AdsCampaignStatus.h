#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Device;
}

/// The body of a status report: a medium was displayed (act 1) or clicked and the player came
/// back (act 2).
struct AdsCampaignStatus {
  std::string appId;     ///< the application id
  std::string deviceId;  ///< the device's identifier
  std::string campId;    ///< the element's campaign id
  int32_t os = 2;        ///< 1 on Android, 2 on any other platform
  int32_t act = 0;       ///< 1 displayed, 2 clicked and came back
  int32_t type = 0;      ///< the element's type code as a number

  AdsCampaignStatus() = default;
  /// Fills the report; the device gives its identifier and platform.
  AdsCampaignStatus(std::string appId, std::string campId, int32_t act, int32_t type, const engine::Device& device);

  /// 1 when the platform's name, in lower case, is "android"; 2 otherwise.
  static int32_t OsCode(const engine::Device& device);
};

void to_json(nlohmann::ordered_json& json, const AdsCampaignStatus& status);
