/*
 * Shows one picture over a frozen game until it is closed. Spawn copies the template and Init
 * stores the element, which must happen before Start reads it. Start stops game time and
 * OnClickClose sets it running again.
 */
#include "src/services/QRVInterstitialAds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "src/services/QRVAdsMedia.h"

QRVInterstitialAds* QRVInterstitialAds::Spawn(engine::Engine& engine, const engine::Prefab& viewTemplate,
                                              const AdsElement& element) {
  engine::GameObject& copy = engine.Instantiate(viewTemplate);
  auto* view = copy.GetComponentInChildren<QRVInterstitialAds>();
  if (!view) {
    engine.Logger().Error("QRVInterstitialAds: template " + viewTemplate.path + " has no view");
    // A copy without this component has no close handler from here, so it is removed again.
    engine.Destroy(&copy);
    return nullptr;
  }
  view->Init(element);
  return view;
}

void QRVInterstitialAds::Init(const AdsElement& element) { adsData = element; }

void QRVInterstitialAds::Start() {
  GetEngine().Time().timeScale = 0.0;
  // Without a cached picture the view still stays up, with the template's own image, until it is
  // closed.
  if (engine::Image* image = adsImage.Get(); image && qrv_ads_media::IsCached(adsData))
    qrv_ads_media::LoadPicture(GetEngine(), adsData, *image);
}

void QRVInterstitialAds::OnClickAds() {
  shouldUpdateAdsStatus = true;
  qrv_ads_media::OpenLink(GetEngine(), adsData);
}

void QRVInterstitialAds::OnClickClose() {
  GetEngine().Destroy(&gameObject());
  GetEngine().Time().timeScale = 1.0;
}

void QRVInterstitialAds::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus || !shouldUpdateAdsStatus) return;
  // Cleared first, so one return to the app sends at most one click report.
  shouldUpdateAdsStatus = false;
  qrv_ads_media::Report(adsData, 2);
}
