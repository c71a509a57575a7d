#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "sdk/AdFill.h"
#include "sdk/CallbackQueue.h"
#include "sdk/MediationTypes.h"
#include "sdk/SdkEvent.h"

namespace engine {
class Log;
class Settings;
}  // namespace engine

namespace sdk {

/// Stand-in for the ad-mediation SDK: rewarded videos, interstitials and a banner.
///
/// It behaves as the real SDK does from the game's side. Every answer is asynchronous and comes
/// on the main thread, in the routine step of a later frame (see CallbackQueue). A load request
/// is answered after Options::loadSeconds of real time, filled or not as Options::fill decides.
/// Rewarded videos load by themselves once their unit is initialised, again after each show and,
/// after no fill, every Options::retrySeconds. Showing an advert puts it "on screen" for
/// Options::showSeconds of real time (nothing is drawn), with the events of a real show:
///  - rewarded video: opened, availability changed (false), started; when it ends: rewarded
///    (only when the user watched to the end), ended (likewise), closed;
///  - interstitial: opened, show succeeded; when it ends: closed.
/// A loaded advert is used up by its show. A show with nothing loaded, or while another advert
/// is on screen, is answered by the format's show-failed event.
///
/// The app key is never logged. Init with a key that is not 9 lowercase hexadecimal characters
/// fails, as it does with the real SDK: nothing loads and loads answer with load-failed events.
///
/// Add it with engine.AddSystem<sdk::MediationSdk>(engine, options); the game finds it with
/// engine.GetSystem<sdk::MediationSdk>().
class MediationSdk : public engine::EngineSystem {
public:
  /// How the stand-in's ad networks answer.
  struct Options {
    AdFill fill = AdFill::Always();  ///< whether a load request gets an advert
    double loadSeconds = 1.0;        ///< real seconds from a load request to its answer
    double showSeconds = 3.0;        ///< real seconds an advert stays on screen
    double retrySeconds = 10.0;      ///< real seconds before a rewarded video is tried again after no fill
    bool userCompletesVideo = true;  ///< whether the user watches rewarded videos to the end
    uint64_t seed = 1;               ///< seeds the fill draws and the made-up advertiser id
    std::string advertiserId;        ///< the device's advertiser id; empty: one is made from the seed

    /// Options from the settings "ads_fill" (always | never | probability P), "ads_load_seconds",
    /// "ads_show_seconds", "ads_retry_seconds" and "ads_user_completes_video"; a missing or bad
    /// value keeps the default.
    static Options FromSettings(const engine::Settings& settings, engine::Log& log);
  };

  MediationSdk(engine::Engine& engine, Options options);

  void Run(engine::FramePhase phase, engine::Engine& engine) override;

  // --- Set-up ---------------------------------------------------------------------------
  /// Initialises the listed ad units with the app key.
  void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
  /// Checks the integration and writes the result to the log.
  void ValidateIntegration();
  /// Turns tracking of the device's network state on or off.
  void ShouldTrackNetworkState(bool track);
  /// Tells the SDK the app was paused (true) or resumed (false).
  void OnApplicationPause(bool paused);

  // --- Rewarded video -------------------------------------------------------------------
  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  /// Shows the loaded rewarded video under the default placement.
  void ShowRewardedVideo();

  // --- Interstitial ---------------------------------------------------------------------
  /// Asks for an interstitial; ignored while one is loading or loaded.
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial();

  // --- Banner ---------------------------------------------------------------------------
  /// Asks for a banner of this size at this position.
  void LoadBanner(BannerSize size, BannerPosition position);
  void DisplayBanner();
  void HideBanner();
  /// Whether a banner is loaded and displayed.
  bool IsBannerShown() const { return bannerLoaded_ && bannerDisplayed_; }

  // --- Device ---------------------------------------------------------------------------
  /// The device's advertiser id.
  const std::string& GetAdvertiserId() const { return advertiserId_; }

  // --- Looking in (tests, debug panels) ---------------------------------------------------
  /// Every call that changes the SDK's state and every subscription, in order, e.g.
  /// "Init RewardedVideo", "Subscribe onInterstitialAdReadyEvent", "LoadInterstitial". A long
  /// session keeps the latest kCallsKept or more, never more than twice as many.
  const std::vector<std::string>& Calls() const { return calls_; }
  static constexpr size_t kCallsKept = 200;
  /// Whether an advert is on screen.
  bool IsShowing() const { return showing_; }
  bool IsPaused() const { return paused_; }
  bool IsTrackingNetworkState() const { return trackingNetwork_; }
  bool IsInitialised(AdUnit unit) const { return initialised_[static_cast<int>(unit)]; }
  const Options& GetOptions() const { return options_; }

  /// The placement every rewarded video is shown under.
  static Placement DefaultPlacement() { return {"DefaultRewardedVideo", "Virtual Item", 1}; }
  /// Whether an app key has the form the SDK accepts.
  static bool IsValidAppKey(const std::string& appKey);

  // --- Events, fired on the main thread -------------------------------------------------
  SdkEvent<> onRewardedVideoAdOpenedEvent{"onRewardedVideoAdOpenedEvent", &calls_};
  SdkEvent<Placement> onRewardedVideoAdClickedEvent{"onRewardedVideoAdClickedEvent", &calls_};
  SdkEvent<> onRewardedVideoAdClosedEvent{"onRewardedVideoAdClosedEvent", &calls_};
  SdkEvent<bool> onRewardedVideoAvailabilityChangedEvent{"onRewardedVideoAvailabilityChangedEvent", &calls_};
  SdkEvent<> onRewardedVideoAdStartedEvent{"onRewardedVideoAdStartedEvent", &calls_};
  SdkEvent<> onRewardedVideoAdEndedEvent{"onRewardedVideoAdEndedEvent", &calls_};
  SdkEvent<Placement> onRewardedVideoAdRewardedEvent{"onRewardedVideoAdRewardedEvent", &calls_};
  SdkEvent<AdError> onRewardedVideoAdShowFailedEvent{"onRewardedVideoAdShowFailedEvent", &calls_};

  SdkEvent<> onInterstitialAdReadyEvent{"onInterstitialAdReadyEvent", &calls_};
  SdkEvent<AdError> onInterstitialAdLoadFailedEvent{"onInterstitialAdLoadFailedEvent", &calls_};
  SdkEvent<> onInterstitialAdShowSucceededEvent{"onInterstitialAdShowSucceededEvent", &calls_};
  SdkEvent<AdError> onInterstitialAdShowFailedEvent{"onInterstitialAdShowFailedEvent", &calls_};
  SdkEvent<> onInterstitialAdClickedEvent{"onInterstitialAdClickedEvent", &calls_};
  SdkEvent<> onInterstitialAdOpenedEvent{"onInterstitialAdOpenedEvent", &calls_};
  SdkEvent<> onInterstitialAdClosedEvent{"onInterstitialAdClosedEvent", &calls_};

  SdkEvent<> onBannerAdLoadedEvent{"onBannerAdLoadedEvent", &calls_};
  SdkEvent<AdError> onBannerAdLoadFailedEvent{"onBannerAdLoadFailedEvent", &calls_};
  SdkEvent<> onBannerAdClickedEvent{"onBannerAdClickedEvent", &calls_};
  SdkEvent<> onBannerAdScreenPresentedEvent{"onBannerAdScreenPresentedEvent", &calls_};
  SdkEvent<> onBannerAdScreenDismissedEvent{"onBannerAdScreenDismissedEvent", &calls_};
  SdkEvent<> onBannerAdLeftApplicationEvent{"onBannerAdLeftApplicationEvent", &calls_};

private:
  void Record(std::string call);
  void RequestRewardedVideo(double delaySeconds);
  void FinishRewardedLoad();
  void SetRewardedAvailable(bool available);
  void EndRewardedShow();
  void FinishInterstitialLoad();
  void FinishBannerLoad();
  std::string MakeAdvertiserId();

  engine::Engine& engine_;
  Options options_;
  CallbackQueue queue_;
  engine::Random rng_;
  std::vector<std::string> calls_;  // the events write their subscriptions here too
  std::string advertiserId_;

  bool initialised_[3] = {false, false, false};
  bool rewardedAvailable_ = false;
  bool rewardedLoading_ = false;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerLoading_ = false;
  bool bannerDisplayed_ = false;
  bool showing_ = false;
  bool paused_ = false;
  bool trackingNetwork_ = false;
};

}  // namespace sdk
