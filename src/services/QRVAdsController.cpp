#include "src/services/QRVAdsController.h"

#include "engine/core/Log.h"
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

void QRVAdsController::UpdateAdsCampaign(const std::string& campId, int act, int type) {
  StartCoroutine(_UpdateAdsCampaign(appKey, campId, act, type));
}

engine::Routine QRVAdsController::_UpdateAdsCampaign(std::string, std::string campId, int act, int type) {
  Logger().Info("QRVAdsController: status report " + campId + " act " + std::to_string(act) + " type " +
                std::to_string(type));
  co_return;
}
