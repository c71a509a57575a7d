#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/services/AdsElement.h"

namespace engine {
struct Prefab;
}

/// The cross-promotion provider as the views see it: the campaign list, the displayable elements
/// of a type and the status reports.
class QRVAdsController : public engine::MonoBehaviour {
public:
  static QRVAdsController* Instance() { return instance.Get(); }

  std::string appKey;
  std::vector<AdsCampaign> campaigns;
  const engine::Prefab* landscapeVideoAdsTemplate = nullptr;
  const engine::Prefab* verticalVideoAdsTemplate = nullptr;
  const engine::Prefab* landscapeInterstitialAdsTemplate = nullptr;
  const engine::Prefab* verticalInterstitialAdsTemplate = nullptr;
  bool canShowRewardOffline = true;

  void Start() override;
  /// The elements of one type whose cached file exists, with the campaign's link and id.
  std::vector<AdsElement> GetAdsElementWithType(const std::string& type);
  /// Shows a random cached full-screen picture, landscape ones listed first.
  void ShowInterstitial();
  /// Shows a random cached video; offline only one per start.
  void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);
  /// Starts the status report routine with appKey.
  void UpdateAdsCampaign(const std::string& campId, int act, int type);
  engine::Routine _UpdateAdsCampaign(std::string appId, std::string campId, int act, int type);

  static engine::Ref<QRVAdsController> instance;
};
