/*
 * Puts one random cached element of type "1" on a small icon and reports its display and taps. The
 * start routine waits 0.1 s, picks the element, and hides the icon if there is none, the device is
 * offline or the picture fails to load. A tap opens the link and sets a flag, which
 * OnApplicationPause turns into a report on return.
 */
#include "src/services/QRVAdsIcon.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/services/QRVAdsController.h"
#include "src/services/QRVAdsMedia.h"

void QRVAdsIcon::Start() { StartCoroutine(IEStart()); }

engine::Routine QRVAdsIcon::IEStart() {
  canShowAds = true;
  co_await engine::WaitSeconds{0.1};
  auto* provider = QRVAdsController::Instance();
  const std::vector<AdsElement> rewardElements =
      provider ? provider->GetAdsElementWithType("1") : std::vector<AdsElement>{};
  if (rewardElements.empty()) {
    SetIconActive(false);
    Logger().Info("(rewardElements.Count == 0)");
    co_return;
  }
  // A copy is kept, so the icon does not depend on the provider's list afterwards.
  adsData = rewardElements[static_cast<size_t>(Rng().Range(0, static_cast<int>(rewardElements.size())))];
  if (!qrv_ads_media::InternetReachable(GetEngine())) {
    canShowAds = false;
    SetIconActive(false);
    co_return;
  }
  engine::Image* image = adsImage.Get();
  // A picture that cannot be decoded is not shown: an empty icon would promote nothing.
  if (canShowAds && image && qrv_ads_media::IsCached(adsData) &&
      qrv_ads_media::LoadPicture(GetEngine(), adsData, *image)) {
    // Reached only once the picture is on the image, so a failed load is not reported as a
    // display.
    qrv_ads_media::Report(adsData, 1);
    SetIconActive(true);
  } else {
    SetIconActive(false);
  }
}

// Switches the image's parent, or the image's own object when it has no parent.
void QRVAdsIcon::SetIconActive(bool active) {
  engine::Image* image = adsImage.Get();
  if (!image) return;
  engine::Transform* parent = image->transform().parent();
  (parent ? parent->gameObject() : image->gameObject()).SetActive(active);
}

void QRVAdsIcon::OnClickAds() {
  shouldUpdateAdsStatus = true;
  qrv_ads_media::OpenLink(GetEngine(), adsData);
}

void QRVAdsIcon::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus || !shouldUpdateAdsStatus) return;
  // Cleared before reporting, so several taps before one return make one report.
  shouldUpdateAdsStatus = false;
  qrv_ads_media::Report(adsData, 2);
}
