/*
 * Parses and writes the campaign list and tells whether a campaign differs from the cached ones.
 * FromJson first parses the text, then hands the tree to from_json, which reads each campaign
 * through its own conversion; parse errors and malformed members both surface as
 * std::runtime_error.
 */
#include "src/services/AdsCampaignCollection.h"

#include <algorithm>
#include <stdexcept>

#include "src/state/JsonFields.h"

bool AdsCampaignCollection::IsCampaignNew(const AdsCampaign& campaign) const {
  if (!result) return true;
  return std::none_of(result->begin(), result->end(), [&](const AdsCampaign& cached) {
    // Any difference in time counts, not only a later one: with the same id, a cached time of 7
    // makes an incoming 6 new.
    return cached.id == campaign.id && cached.time == campaign.time;
  });
}

std::string AdsCampaignCollection::ToJson() const { return nlohmann::ordered_json(*this).dump(); }

AdsCampaignCollection AdsCampaignCollection::FromJson(std::string_view text) {
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error("campaign list is not valid JSON (byte " + std::to_string(e.byte) + ")");
  }
  try {
    return json.get<AdsCampaignCollection>();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("campaign list is malformed: ") + e.what());
  }
}

void to_json(nlohmann::ordered_json& json, const AdsCampaignCollection& collection) {
  json = nlohmann::ordered_json{{"code", collection.code}};
  // An absent result writes no key, while an empty list writes an empty array, so the two stay
  // distinct when read back.
  if (collection.result) json["result"] = *collection.result;
}

void from_json(const nlohmann::ordered_json& json, AdsCampaignCollection& collection) {
  JsonFields::Object(json, "campaign list");
  JsonFields::ReadInt32(json, "code", collection.code);
  const auto result = json.find("result");
  if (result == json.end() || result->is_null()) {
    collection.result.reset();
    return;
  }
  // The list is built aside first, so a malformed campaign throws before the old result is
  // replaced.
  std::vector<AdsCampaign> campaigns;
  for (const auto& campaign : JsonFields::Array(*result, "result")) campaigns.push_back(campaign.get<AdsCampaign>());
  collection.result = std::move(campaigns);
}
