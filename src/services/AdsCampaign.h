#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/services/AdsElement.h"

/// One campaign of the cross-promotion service: the promoted app's store link and its media.
struct AdsCampaign {
  std::string id;                     ///< campaign id
  std::string pknId;                  ///< carried, not read
  std::string targetUrl;              ///< store link of the promoted app
  std::vector<AdsElement> arrImages;  ///< the campaign's media
  int64_t time = 0;                   ///< version stamp; a change means the campaign changed

  /// Whether every medium is cached (true for a campaign without media).
  bool IsCampaignCached(const std::filesystem::path& dataFolder) const;
};

void to_json(nlohmann::ordered_json& json, const AdsCampaign& campaign);
/// Throws std::runtime_error naming the member when one is present with the wrong type.
void from_json(const nlohmann::ordered_json& json, AdsCampaign& campaign);
