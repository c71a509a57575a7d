/*
 * Polls each frame for the chance to open one cached campaign view, timed from two moments: the
 * first update, which bounds the whole wait, and the first sight of the home scene, which delays
 * the opening. done_ ends the polling after either outcome.
 */
#include "app/PromoShowcase.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "src/services/QRVAdsController.h"

void PromoShowcase::Update() {
  if (done_) return;
  engine::Engine& engine = GetEngine();
  const double now = Time().realtimeSinceStartup;
  if (startedAt_ < 0.0) startedAt_ = now;
  auto* provider = QRVAdsController::Instance();
  const bool video = kind == "video";
  const bool home = engine.ActiveSceneIndex() == kHomeScene;
  if (home && homeSince_ < 0.0) homeSince_ = now;
  // The 1e-6 slack lets a difference that rounds to just under 3 s count as 3 s.
  if (provider && home && now - homeSince_ >= kOpenAfterSeconds - 1e-6) {
    const bool cached = video ? !provider->GetAdsElementWithType("6").empty() || !provider->GetAdsElementWithType("7").empty()
                              : !provider->GetAdsElementWithType("4").empty() || !provider->GetAdsElementWithType("5").empty();
    if (cached) {
      done_ = true;
      char at[32];
      std::snprintf(at, sizeof(at), "%.2f", now);
      Logger().Info("show-promo: opening the campaign's " + kind + " at " + at + " s");
      if (video)
        provider->ShowVideoAds([this] { Logger().Info("show-promo: video closed after its countdown"); },
                               [this] { Logger().Info("show-promo: video closed early"); });
      else
        provider->ShowInterstitial();
      return;
    }
  }
  // Counted from the first update, so time spent before the home scene uses up patience too.
  if (now - startedAt_ >= kPatienceSeconds) {
    done_ = true;
    Logger().Warning("show-promo: no cached " + kind + " of a campaign after " +
                     std::to_string(static_cast<int>(kPatienceSeconds)) +
                     " s (is freezeline-services running and campaign_host set?)");
  }
}
