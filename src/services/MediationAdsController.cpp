/*
 * Stands between the game's ad requests and the mediation SDK. Start claims the single instance,
 * initialises the SDK, then subscribes the handlers and asks for the first interstitial and
 * banner. From there control runs two ways: requests from AdsController check readiness and call
 * the SDK, and SDK events come back through Listen to the handler methods. The two stored
 * callbacks connect a rewarded video request with the later close and reward events. Payouts and
 * attribution reports run as coroutines because they are delayed.
 */
#include "src/services/MediationAdsController.h"

#include <map>

#include "engine/core/Engine.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "src/services/AdsController.h"

engine::Ref<MediationAdsController> MediationAdsController::instance;

MediationAdsController::MediationAdsController(std::string configuredAppKey)
    : configuredAppKey_(std::move(configuredAppKey)) {}

sdk::MediationSdk* MediationAdsController::Sdk() const { return GetEngine().GetSystem<sdk::MediationSdk>(); }

template <typename Event, typename Handler>
void MediationAdsController::Listen(Event& event, Handler handler) {
  // The SDK outlives scene objects; a handler must not reach a copy that has gone.
  const int id =
      event.Subscribe([self = engine::Ref<MediationAdsController>(this), handler](const auto&... args) {
        if (auto* adapter = self.Get()) (adapter->*handler)(args...);
      });
  unsubscribe_.push_back([&event, id] { event.Unsubscribe(id); });
}

void MediationAdsController::Start() {
  // Copied on each Start, so a value written to appKey beforehand is overwritten by the one given
  // to the constructor.
  appKey = configuredAppKey_;
  // A second copy leaves before it subscribes; otherwise each SDK event would be handled twice.
  // Its unsubscribe_ list is still empty, so its OnDestroy has nothing to undo.
  if (instance && instance.Get() != this) {
    GetEngine().Destroy(&gameObject());
    return;
  }
  instance = this;
  sdk::MediationSdk* sdk = Sdk();
  if (!sdk) {
    Logger().Error("MediationAdsController: no ad-mediation SDK is installed; no adverts will be shown");
    // Even without an SDK this object stays registered and persistent. The request methods look
    // the SDK up again on each call and do nothing, or report not ready, when it is absent.
    GetEngine().DontDestroyOnLoad(gameObject());
    return;
  }
  // Initialisation of the units has to stay ahead of the interstitial and banner loads requested
  // further down.
  sdk->Init(appKey, {sdk::AdUnit::RewardedVideo});
  sdk->Init(appKey, {sdk::AdUnit::Interstitial});
  sdk->Init(appKey, {sdk::AdUnit::Banner});
  sdk->ValidateIntegration();
  sdk->ShouldTrackNetworkState(true);
  InitializeAndLoadRewardAds();
  RequestAndLoadInterstialAds();
  GetEngine().DontDestroyOnLoad(gameObject());
  InitBanner();
}

void MediationAdsController::OnDestroy() {
  for (auto& unsubscribe : unsubscribe_) unsubscribe();
  unsubscribe_.clear();
}

void MediationAdsController::InitializeAndLoadRewardAds() {
  // Dereferenced without a test, here and in the next two methods: they may be called only after
  // Start has found an SDK.
  sdk::MediationSdk& sdk = *Sdk();
  Listen(sdk.onRewardedVideoAdClickedEvent, &MediationAdsController::RewardedVideoAdClickedEvent);
  Listen(sdk.onRewardedVideoAdClosedEvent, &MediationAdsController::RewardedVideoAdClosedEvent);
  Listen(sdk.onRewardedVideoAvailabilityChangedEvent,
         &MediationAdsController::RewardedVideoAvailabilityChangedEvent);
  Listen(sdk.onRewardedVideoAdStartedEvent, &MediationAdsController::RewardedVideoAdStartedEvent);
  Listen(sdk.onRewardedVideoAdEndedEvent, &MediationAdsController::RewardedVideoAdEndedEvent);
  Listen(sdk.onRewardedVideoAdRewardedEvent, &MediationAdsController::RewardedVideoAdRewardedEvent);
  Listen(sdk.onRewardedVideoAdShowFailedEvent, &MediationAdsController::RewardedVideoAdShowFailedEvent);
}

void MediationAdsController::RequestAndLoadInterstialAds() {
  sdk::MediationSdk& sdk = *Sdk();
  Listen(sdk.onInterstitialAdReadyEvent, &MediationAdsController::InterstitialAdReadyEvent);
  Listen(sdk.onInterstitialAdLoadFailedEvent, &MediationAdsController::InterstitialAdLoadFailedEvent);
  Listen(sdk.onInterstitialAdShowSucceededEvent, &MediationAdsController::InterstitialAdShowSucceededEvent);
  Listen(sdk.onInterstitialAdShowFailedEvent, &MediationAdsController::InterstitialAdShowFailedEvent);
  Listen(sdk.onInterstitialAdClickedEvent, &MediationAdsController::InterstitialAdClickedEvent);
  Listen(sdk.onInterstitialAdOpenedEvent, &MediationAdsController::InterstitialAdOpenedEvent);
  Listen(sdk.onInterstitialAdClosedEvent, &MediationAdsController::InterstitialAdClosedEvent);
  // Requested after the subscriptions, so that even an immediate ready or failed answer finds its
  // handler. The banner load in InitBanner follows the same order.
  sdk.LoadInterstitial();
}

void MediationAdsController::InitBanner() {
  sdk::MediationSdk& sdk = *Sdk();
  Listen(sdk.onBannerAdLoadedEvent, &MediationAdsController::BannerAdLoadedEvent);
  Listen(sdk.onBannerAdLoadFailedEvent, &MediationAdsController::BannerAdLoadFailedEvent);
  Listen(sdk.onBannerAdClickedEvent, &MediationAdsController::BannerAdClickedEvent);
  Listen(sdk.onBannerAdScreenPresentedEvent, &MediationAdsController::BannerAdScreenPresentedEvent);
  Listen(sdk.onBannerAdScreenDismissedEvent, &MediationAdsController::BannerAdScreenDismissedEvent);
  Listen(sdk.onBannerAdLeftApplicationEvent, &MediationAdsController::BannerAdLeftApplicationEvent);
  sdk.LoadBanner(sdk::BannerSize::Smart, sdk::BannerPosition::Bottom);
}

void MediationAdsController::OnApplicationPause(bool isPaused) {
  if (auto* sdk = Sdk()) sdk->OnApplicationPause(isPaused);
}

// --- Requests --------------------------------------------------------------------------------

void MediationAdsController::DisplayBanner() {
  if (auto* sdk = Sdk()) sdk->DisplayBanner();
}

void MediationAdsController::HideBanner() {
  if (auto* sdk = Sdk()) sdk->HideBanner();
}

bool MediationAdsController::IsRewardedVideoAdReady() const {
  const auto* sdk = Sdk();
  return sdk && sdk->IsRewardedVideoAvailable();
}

void MediationAdsController::OnShowRewardedVideoAd(std::function<void()> onUserEarnedReward,
                                                   std::function<void()> onAdClosed) {
  // Cleared before the readiness test, so a refused request leaves no callbacks of an earlier
  // video behind. The parameters hide the members of the same name, hence the explicit this.
  this->onUserEarnedReward = nullptr;
  this->onAdClosed = nullptr;
  if (!IsRewardedVideoAdReady()) {
    Logger().Info("Rewarded ad is not ready yet");
    return;
  }
  // The callbacks must be in place before the video is shown, since the SDK's events find them
  // only through these members.
  this->onUserEarnedReward = std::move(onUserEarnedReward);
  this->onAdClosed = std::move(onAdClosed);
  Sdk()->ShowRewardedVideo();
}

bool MediationAdsController::IsInterstialAdReady() const {
  const auto* sdk = Sdk();
  return sdk && sdk->IsInterstitialReady();
}

void MediationAdsController::OnShowInterstialAd() {
  if (!IsInterstialAdReady()) {
    Logger().Info("Interstial ad is not ready yet");
    return;
  }
  Sdk()->ShowInterstitial();
}

// --- Rewarded video events ---------------------------------------------------------------------

void MediationAdsController::RewardedVideoAdClickedEvent(const sdk::Placement& /*placement*/) {}

// Runs the callback on a close event whether or not a reward was reported; nothing here tells the
// two cases apart.
void MediationAdsController::RewardedVideoAdClosedEvent() {
  // A copy, so a callback that asks for the next video cannot free the one running.
  if (auto closed = onAdClosed) closed();
}

void MediationAdsController::RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}
void MediationAdsController::RewardedVideoAdOpenedEvent() {}
void MediationAdsController::RewardedVideoAdStartedEvent() {}
void MediationAdsController::RewardedVideoAdEndedEvent() {}

void MediationAdsController::RewardedVideoAdRewardedEvent(const sdk::Placement& /*placement*/) {
  // The payout is delayed by a coroutine, so the reward callback does not run inside the SDK's
  // event.
  StartCoroutine(IEClaimReward());
}

void MediationAdsController::RewardedVideoAdShowFailedEvent(const sdk::AdError& /*error*/) {}

engine::Routine MediationAdsController::IEClaimReward() {
  co_await engine::WaitSeconds{kClaimDelay};
  // The member is read after the wait, not when the reward was reported. It is copied for the same
  // reason as in the close handler: the callback may request another video, which resets the
  // member while it runs.
  if (auto reward = onUserEarnedReward) {
    reward();
    // Reported only after a payout; with no callback stored, the error is logged and no
    // attribution event is sent. At time scale 1 the report goes out about 1.05 s after the reward
    // event: 0.05 s to the payout and 1 s more.
    TrackAttributionRewardVideo();
  } else {
    Logger().Error("no ads earned event fired");
  }
}

// --- Interstitial events -----------------------------------------------------------------------

void MediationAdsController::InterstitialAdReadyEvent() {}
void MediationAdsController::InterstitialAdLoadFailedEvent(const sdk::AdError& /*error*/) {}
void MediationAdsController::InterstitialAdShowSucceededEvent() { ReloadInterstitialIfNone(); }
void MediationAdsController::InterstitialAdShowFailedEvent(const sdk::AdError& /*error*/) {
  ReloadInterstitialIfNone();
}
void MediationAdsController::InterstitialAdClickedEvent() {}
void MediationAdsController::InterstitialAdOpenedEvent() {}

void MediationAdsController::InterstitialAdClosedEvent() {
  // Reloading comes first and does not wait for the delayed report. A failed show also reloads but
  // is not reported, as only this handler starts the interstitial's attribution.
  ReloadInterstitialIfNone();
  TrackAttributionInterstitial();
}

void MediationAdsController::ReloadInterstitialIfNone() {
  auto* sdk = Sdk();
  // One interstitial can raise both a shown and a closed event, and both lead here. The readiness
  // test avoids a new request when the next advert is already loaded.
  if (sdk && !sdk->IsInterstitialReady()) sdk->LoadInterstitial();
}

// --- Banner events -----------------------------------------------------------------------------

void MediationAdsController::BannerAdLoadedEvent() {
  // Goes through AdsController instead of calling DisplayBanner directly; while no AdsController
  // is registered, this event displays nothing.
  if (auto* ads = AdsController::Instance()) ads->ShowBannerAds();
}

void MediationAdsController::BannerAdLoadFailedEvent(const sdk::AdError& /*error*/) {}
void MediationAdsController::BannerAdClickedEvent() {}
void MediationAdsController::BannerAdScreenPresentedEvent() {}
void MediationAdsController::BannerAdScreenDismissedEvent() {}
void MediationAdsController::BannerAdLeftApplicationEvent() {}

// --- Attribution -------------------------------------------------------------------------------

void MediationAdsController::TrackAttributionRewardVideo() {
  StartCoroutine(IETrackAttribution(kRewardVideoEvent));
}

void MediationAdsController::TrackAttributionInterstitial() {
  StartCoroutine(IETrackAttribution(kInterstitialEvent));
}

// The name is taken by value because the coroutine outlives the call. The callers pass a character
// constant, so a reference parameter would point to a temporary string that is gone after the
// wait.
engine::Routine MediationAdsController::IETrackAttribution(std::string eventName) {
  // Real seconds let the report go out even while the time scale is 0, for example when the social
  // SDK covers the game.
  co_await engine::WaitRealSeconds{kAttributionDelay};
  auto* attribution = GetEngine().GetSystem<sdk::AttributionSdk>();
  if (!attribution) {
    Logger().Warning("MediationAdsController: no attribution SDK is installed; " + eventName +
                     " is not sent");
    co_return;
  }
  // Looked up again after the wait. Without a mediation SDK the event is still sent, with an empty
  // advertiser id.
  const auto* sdk = Sdk();
  const std::map<std::string, std::string> values = {{"af_adv_id", sdk ? sdk->GetAdvertiserId() : ""},
                                                     {"af_quantity", "1"}};
  attribution->SendEvent(eventName, values);
}
