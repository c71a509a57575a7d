#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/services/AdsCampaign.h"

/// The campaign service's answer, and the content of the campaign cache.
struct AdsCampaignCollection {
  int32_t code = 0;                                 ///< status code of the answer; carried, not read
  std::optional<std::vector<AdsCampaign>> result;   ///< the campaigns; may be absent

  /// Whether campaign has to be fetched against this (cached) collection: true without a result,
  /// false when a campaign of the same id has the same time, true otherwise.
  bool IsCampaignNew(const AdsCampaign& campaign) const;

  /// The collection's JSON text, keys in their fixed order ("result" only when present).
  std::string ToJson() const;
  /// The collection in a JSON text. Throws std::runtime_error, saying what is wrong, when the
  /// text is not JSON or a member has the wrong type.
  static AdsCampaignCollection FromJson(std::string_view text);
};

void to_json(nlohmann::ordered_json& json, const AdsCampaignCollection& collection);
void from_json(const nlohmann::ordered_json& json, AdsCampaignCollection& collection);
