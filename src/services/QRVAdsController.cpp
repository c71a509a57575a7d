#include "src/services/QRVAdsController.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/services/QRVInterstitialAds.h"
#include "src/services/QRVVideoAds.h"
#include "src/services/QRVAdsMedia.h"

engine::Ref<QRVAdsController> QRVAdsController::instance;

void QRVAdsController::Start() {
  if (!instance.Get()) instance = this;
}

std::vector<AdsElement> QRVAdsController::GetAdsElementWithType(const std::string& type) {
  std::vector<AdsElement> list;
  for (const AdsCampaign& campaign : campaigns)
    for (AdsElement element : campaign.arrImages) {
      if (element.type != type || !qrv_ads_media::IsCached(element)) continue;
      element.targetUrl = campaign.targetUrl;
      element.id = campaign.id;
      list.push_back(std::move(element));
    }
  return list;
}

namespace {
int TypeNumber(const std::string& type) { return type == "1" ? 1 : std::atoi(type.c_str()); }
}  // namespace

void QRVAdsController::ShowInterstitial() {
  std::vector<AdsElement> list = GetAdsElementWithType("5");
  for (auto& e : GetAdsElementWithType("4")) list.push_back(std::move(e));
  if (list.empty()) return;
  const AdsElement element = list[static_cast<size_t>(Rng().Range(0, static_cast<int>(list.size())))];
  const engine::Prefab* view = element.type == "5" ? landscapeInterstitialAdsTemplate : verticalInterstitialAdsTemplate;
  if (view) QRVInterstitialAds::Spawn(GetEngine(), *view, element);
  UpdateAdsCampaign(element.id, 1, TypeNumber(element.type));
}

void QRVAdsController::ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
  if (!qrv_ads_media::InternetReachable(GetEngine())) {
    if (!canShowRewardOffline) return;
    canShowRewardOffline = false;
  }
  std::vector<AdsElement> list = GetAdsElementWithType("7");
  for (auto& e : GetAdsElementWithType("6")) list.push_back(std::move(e));
  if (list.empty()) return;
  const AdsElement element = list[static_cast<size_t>(Rng().Range(0, static_cast<int>(list.size())))];
  const engine::Prefab* view = element.type == "7" ? landscapeVideoAdsTemplate : verticalVideoAdsTemplate;
  if (view) QRVVideoAds::Spawn(GetEngine(), *view, element, std::move(onUserEarnedReward), std::move(onAdClosed));
  UpdateAdsCampaign(element.id, 1, TypeNumber(element.type));
}

void QRVAdsController::UpdateAdsCampaign(const std::string& campId, int act, int type) {
  StartCoroutine(_UpdateAdsCampaign(appKey, campId, act, type));
}

engine::Routine QRVAdsController::_UpdateAdsCampaign(std::string, std::string campId, int act, int type) {
  Logger().Info("QRVAdsController: status report " + campId + " act " + std::to_string(act) + " type " +
                std::to_string(type));
  co_return;
}
