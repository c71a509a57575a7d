/*
 * Takes rewarded videos from load to show and on to the next load, and interstitials from show to
 * close. Both formats share showing_, so one advert at a time is on screen. A show queues its
 * opening events for the next delivery and its end for showSeconds later.
 */
#include "sdk/MediationSdk.h"

#include "engine/core/Engine.h"

namespace sdk {

namespace {
AdError NothingLoaded() { return {ad_error::kNothingLoaded, "No ads to show"}; }
AdError AlreadyShowing() { return {ad_error::kAlreadyShowing, "An advert is already showing"}; }
}  // namespace

void MediationSdk::RequestRewardedVideo(double delaySeconds) {
  if (rewardedLoading_ || rewardedAvailable_) return;
  rewardedLoading_ = true;
  queue_.Post(delaySeconds, [this] { FinishRewardedLoad(); });
}

void MediationSdk::FinishRewardedLoad() {
  // Must be cleared first, or the retry below would return at once from RequestRewardedVideo.
  rewardedLoading_ = false;
  if (options_.fill.Draw(rng_)) {
    SetRewardedAvailable(true);
    return;
  }
  RequestRewardedVideo(options_.retrySeconds);
}

void MediationSdk::SetRewardedAvailable(bool available) {
  if (rewardedAvailable_ == available) return;
  rewardedAvailable_ = available;
  onRewardedVideoAvailabilityChangedEvent.Fire(available);
}

void MediationSdk::ShowRewardedVideo() {
  Record("ShowRewardedVideo");
  if (showing_ || !rewardedAvailable_) {
    // An advert on screen takes precedence: with nothing loaded as well, the code is 526, not 520.
    const AdError error = showing_ ? AlreadyShowing() : NothingLoaded();
    queue_.Post(0, [this, error] { onRewardedVideoAdShowFailedEvent.Fire(error); });
    return;
  }
  showing_ = true;
  // The video is used up the moment it is shown; the availability event follows with the others.
  rewardedAvailable_ = false;
  // Posted before the end step: with showSeconds at 0 both fall due together, and posting order
  // still puts the opening first.
  queue_.Post(0, [this] {
    onRewardedVideoAdOpenedEvent.Fire();
    onRewardedVideoAvailabilityChangedEvent.Fire(false);
    onRewardedVideoAdStartedEvent.Fire();
  });
  queue_.Post(options_.showSeconds, [this] { EndRewardedShow(); });
}

void MediationSdk::EndRewardedShow() {
  // Cleared before the events, so that a handler can show an interstitial at once.
  showing_ = false;
  if (options_.userCompletesVideo) {
    onRewardedVideoAdRewardedEvent.Fire(DefaultPlacement());
    onRewardedVideoAdEndedEvent.Fire();
  }
  onRewardedVideoAdClosedEvent.Fire();
  RequestRewardedVideo(options_.loadSeconds);
}

void MediationSdk::ShowInterstitial() {
  Record("ShowInterstitial");
  if (showing_ || !interstitialReady_) {
    const AdError error = showing_ ? AlreadyShowing() : NothingLoaded();
    queue_.Post(0, [this, error] { onInterstitialAdShowFailedEvent.Fire(error); });
    return;
  }
  showing_ = true;
  interstitialReady_ = false;
  queue_.Post(0, [this] {
    onInterstitialAdOpenedEvent.Fire();
    onInterstitialAdShowSucceededEvent.Fire();
  });
  queue_.Post(options_.showSeconds, [this] {
    showing_ = false;
    onInterstitialAdClosedEvent.Fire();
  });
}

}  // namespace sdk
