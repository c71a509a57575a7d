#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/services/AdsElement.h"

/// The cross-promotion provider as the views see it: the campaign list, the displayable elements
/// of a type and the status reports.
class QRVAdsController : public engine::MonoBehaviour {
public:
  static QRVAdsController* Instance() { return instance.Get(); }

  std::string appKey;
  std::vector<AdsCampaign> campaigns;

  void Start() override;
  /// The elements of one type whose cached file exists, with the campaign's link and id.
  std::vector<AdsElement> GetAdsElementWithType(const std::string& type);
  /// Starts the status report routine with appKey.
  void UpdateAdsCampaign(const std::string& campId, int act, int type);
  engine::Routine _UpdateAdsCampaign(std::string appId, std::string campId, int act, int type);

  static engine::Ref<QRVAdsController> instance;
};
