/*
 * Fills a level event from the application id and the device, and writes it as a JSON object for
 * posting. The constructor leaves name, value and iapType at their defaults, so the caller sets
 * them before serializing.
 */
#include "src/services/APILevelEvent.h"

#include <utility>

#include "engine/platform/Device.h"
#include "src/services/AdsCampaignStatus.h"

APILevelEvent::APILevelEvent(std::string appId, const engine::Device& device)
    : appId(std::move(appId)),
      deviceId(device.Identifier()),
      version(device.AppVersion()),
      os(std::to_string(AdsCampaignStatus::OsCode(device))),
      deviceName(device.Model()) {}

void to_json(nlohmann::ordered_json& json, const APILevelEvent& event) {
  // ordered_json keeps the keys in the order listed here, while plain nlohmann::json would sort
  // them by name.
  json = nlohmann::ordered_json{{"name", event.name},
                                {"value", event.value},
                                {"appId", event.appId},
                                {"deviceId", event.deviceId},
                                {"version", event.version},
                                {"os", event.os},
                                {"deviceName", event.deviceName},
                                {"facebookId", event.facebookId},
                                {"firebaseId", event.firebaseId},
                                {"iapType", event.iapType}};
}
