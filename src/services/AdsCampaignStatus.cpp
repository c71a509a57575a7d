/*
 * Builds the status report for a campaign medium, writes it as JSON and maps the device's platform
 * name to a numeric code. APILevelEvent uses the same OsCode but sends the number as text.
 */
#include "src/services/AdsCampaignStatus.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/platform/Device.h"

AdsCampaignStatus::AdsCampaignStatus(std::string appId, std::string campId, int32_t act, int32_t type,
                                     const engine::Device& device)
    : appId(std::move(appId)),
      deviceId(device.Identifier()),
      campId(std::move(campId)),
      os(OsCode(device)),
      act(act),
      type(type) {}

int32_t AdsCampaignStatus::OsCode(const engine::Device& device) {
  std::string platform = device.PlatformName();
  // Lowercasing lets "Android" match and give 1. The unsigned char parameter matters because
  // std::tolower is undefined for negative char values other than EOF.
  std::transform(platform.begin(), platform.end(), platform.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return platform == "android" ? 1 : 2;
}

void to_json(nlohmann::ordered_json& json, const AdsCampaignStatus& status) {
  json = nlohmann::ordered_json{{"appId", status.appId}, {"deviceId", status.deviceId}, {"campId", status.campId},
                                {"os", status.os},       {"act", status.act},           {"type", status.type}};
}
