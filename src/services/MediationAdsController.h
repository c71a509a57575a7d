#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "sdk/MediationTypes.h"

namespace sdk {
class MediationSdk;
}

/// The game's only contact with the ad-mediation SDK, a persistent component of the boot scene.
///
/// At start-up it initialises the SDK for rewarded video, interstitial and banner, subscribes to
/// the SDK's events (rewarded video, then interstitial, then banner, each in a fixed order), asks
/// for the first interstitial and a smart banner at the bottom, and stays across scene loads.
/// From then on:
///  - a loaded banner is displayed at once, through AdsController;
///  - a rewarded video is shown with the caller's two callbacks; the reward callback runs 0.05 s
///    of game time after the SDK reports the reward (so never while the time scale is 0), and
///    the "af_reward_video" attribution report follows 1 s of real time later;
///  - after an interstitial is shown, fails to show or is closed, another is loaded unless one is
///    ready; each closed interstitial is reported as "af_inter_ads" 1 s of real time later.
/// Every SDK event arrives on the main thread.
class MediationAdsController : public engine::MonoBehaviour {
public:
  /// The adapter for the SDK found in the engine, with the app key from the settings.
  explicit MediationAdsController(std::string configuredAppKey = {});

  /// The registered instance, or nullptr.
  static MediationAdsController* Instance() { return instance.Get(); }

  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool isPaused) override;

  // --- Asked by AdsController -------------------------------------------------------------
  void DisplayBanner();
  void HideBanner();
  bool IsRewardedVideoAdReady() const;
  /// Shows a rewarded video with these callbacks, or logs that none is ready.
  void OnShowRewardedVideoAd(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);
  bool IsInterstialAdReady() const;
  /// Shows an interstitial, or logs that none is ready.
  void OnShowInterstialAd();

  // --- SDK event handlers -----------------------------------------------------------------
  void RewardedVideoAdClickedEvent(const sdk::Placement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const sdk::Placement& placement);
  void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const sdk::AdError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const sdk::AdError& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();

  std::function<void()> onUserEarnedReward;  ///< reward callback of the video being shown
  std::function<void()> onAdClosed;          ///< close callback of the video being shown
  std::string appKey;                        ///< the SDK app key, 9 lowercase hexadecimal characters

  static constexpr const char* kInterstitialEvent = "af_inter_ads";
  static constexpr const char* kRewardVideoEvent = "af_reward_video";
  static constexpr double kClaimDelay = 0.05;       ///< game seconds from the reward event to the payout
  static constexpr double kAttributionDelay = 1.0;  ///< real seconds before an attribution report

private:
  void InitializeAndLoadRewardAds();
  void RequestAndLoadInterstialAds();
  void InitBanner();
  void TrackAttributionRewardVideo();
  void TrackAttributionInterstitial();
  void ReloadInterstitialIfNone();
  engine::Routine IEClaimReward();
  engine::Routine IETrackAttribution(std::string eventName);
  sdk::MediationSdk* Sdk() const;
  template <typename Event, typename Handler>
  void Listen(Event& event, Handler handler);

  static engine::Ref<MediationAdsController> instance;

  std::string configuredAppKey_;
  std::vector<std::function<void()>> unsubscribe_;
};
