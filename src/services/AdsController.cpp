/*
 * Fronts the mediation controller for banners, rewarded videos and interstitials, and holds the ad
 * settings read through the analytics service. Each ad call looks the mediation instance up again;
 * without one, the show and hide calls do nothing and the readiness query returns false. Start
 * only registers the instance, so SetUpData has to be called separately to load GameConfig.
 */
#include "src/services/AdsController.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "src/services/AnalyticsServiceController.h"
#include "src/services/MediationAdsController.h"
#include "src/state/GameData.h"

engine::Ref<AdsController> AdsController::instance;

void AdsController::Start() {
  if (instance && instance.Get() != this) {
    GetEngine().Destroy(&gameObject());
    return;
  }
  instance = this;
}

void AdsController::SetUpData() {
  auto* analytics = AnalyticsServiceController::Instance();
  if (!analytics) {
    Logger().Error("AdsController: no analytics service to read the ad settings from");
    return;
  }
  try {
    // The assignment happens only after FromJson returns, so a failed read keeps the previous
    // settings. The leading :: names the type, which the member hides.
    GameConfig = ::GameConfig::FromJson(analytics->GetGameConfig());
  } catch (const std::invalid_argument& error) {
    Logger().Error(std::string("AdsController: the ad settings could not be read: ") + error.what());
  }
}

void AdsController::ShowBannerAds() {
  if (auto* mediation = MediationAdsController::Instance()) mediation->DisplayBanner();
}

void AdsController::HideBanner() {
  if (auto* mediation = MediationAdsController::Instance()) mediation->HideBanner();
}

bool AdsController::IsRewardVideoAdsReady() const {
  const auto* mediation = MediationAdsController::Instance();
  return mediation && mediation->IsRewardedVideoAdReady();
}

void AdsController::ShowVideoReward(const std::string& /*AdsName*/, std::function<void()> onUserEarnedReward,
                                    std::function<void()> onAdClosed) {
  auto* mediation = MediationAdsController::Instance();
  // When no video is ready, the request is dropped and neither callback runs.
  if (!mediation || !mediation->IsRewardedVideoAdReady()) return;
  // The placement name is the caller's label only; the SDK shows every video under its default.
  auto reward = [earned = std::move(onUserEarnedReward)] {
    // Calling an empty std::function throws, so this check lets a caller pass no reward callback.
    if (earned) earned();
  };
  mediation->OnShowRewardedVideoAd(std::move(reward), std::move(onAdClosed));
}

void AdsController::ShowInterstitial() {
  auto* mediation = MediationAdsController::Instance();
  if (!mediation || !mediation->IsInterstialAdReady()) return;
  mediation->OnShowInterstialAd();
  // The count is reached only after the readiness check has passed and the show call has been
  // made, and it needs gameDataSource to be set and to return a record.
  GameData* record = gameDataSource ? gameDataSource() : nullptr;
  if (record)
    record->AddCountShowFull(Rng());
  else
    Logger().Warning("AdsController: no progress record; the interstitial is not counted");
}

void AdsController::OnWatchAdsCompleted(const std::string& /*adsName*/) {}
void AdsController::ResetTimeStamp() {}
void AdsController::OnTick() {}
void AdsController::OnAddTime(int /*sec*/) {}
