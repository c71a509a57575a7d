/*
 * Converts a campaign to and from JSON, media elements included, and reports whether its media are
 * cached by asking the elements about the data folder.
 */
#include "src/services/AdsCampaign.h"

#include <algorithm>

#include "src/state/JsonFields.h"

// The check stops at the first element that is not available in dataFolder.
bool AdsCampaign::IsCampaignCached(const std::filesystem::path& dataFolder) const {
  return std::all_of(arrImages.begin(), arrImages.end(),
                     [&](const AdsElement& element) { return element.IsAdsAvaiable(dataFolder); });
}

void to_json(nlohmann::ordered_json& json, const AdsCampaign& campaign) {
  json = nlohmann::ordered_json{{"id", campaign.id},
                                {"pknId", campaign.pknId},
                                {"targetUrl", campaign.targetUrl},
                                {"arrImages", campaign.arrImages},
                                {"time", campaign.time}};
}

void from_json(const nlohmann::ordered_json& json, AdsCampaign& campaign) {
  JsonFields::Object(json, "result[]");
  JsonFields::ReadString(json, "id", campaign.id);
  JsonFields::ReadString(json, "pknId", campaign.pknId);
  JsonFields::ReadString(json, "targetUrl", campaign.targetUrl);
  // A missing or null arrImages leaves the campaign's current media as they are; a present array
  // replaces them, even when it is empty.
  if (const auto images = json.find("arrImages"); images != json.end() && !images->is_null()) {
    campaign.arrImages.clear();
    for (const auto& element : JsonFields::Array(*images, "arrImages")) campaign.arrImages.push_back(element.get<AdsElement>());
  }
  JsonFields::ReadInt64(json, "time", campaign.time);
}
