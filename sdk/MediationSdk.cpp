/*
 * Takes the set-up, banner and interstitial calls, notes them in calls_ and answers loads through
 * the callback queue. A load has two steps: the request checks the unit and sets a loading flag,
 * then the queued finish step clears the flag, draws on the fill setting and fires one event. Init
 * must come before a load, or the load is answered with an error event. Fill draws and the made-up
 * advertiser id share one generator seeded from the options.
 */
#include "sdk/MediationSdk.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "sdk/SdkSettings.h"

namespace sdk {

namespace {

const char* UnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::RewardedVideo:
      return "RewardedVideo";
    case AdUnit::Interstitial:
      return "Interstitial";
    case AdUnit::Banner:
      return "Banner";
  }
  return "Unknown";
}

AdError NotInitialised(AdUnit unit) {
  return {ad_error::kInitFailed, std::string(UnitName(unit)) + " unit is not initialised"};
}

AdError NoFill() { return {ad_error::kNoFill, "No ads to show"}; }

}  // namespace

MediationSdk::Options MediationSdk::Options::FromSettings(const engine::Settings& settings,
                                                          engine::Log& log) {
  Options options;
  // An absent setting keeps the default without a warning; one that does not parse keeps it too,
  // but is logged.
  if (const auto text = settings.Get("ads_fill")) {
    if (const auto fill = AdFill::Parse(*text))
      options.fill = *fill;
    else
      log.Warning("Settings: 'ads_fill' is not always, never or probability P; its default is kept");
  }
  if (const auto v = SdkSettings::Seconds(settings, "ads_load_seconds", log)) options.loadSeconds = *v;
  if (const auto v = SdkSettings::Seconds(settings, "ads_show_seconds", log)) options.showSeconds = *v;
  if (const auto v = SdkSettings::Seconds(settings, "ads_retry_seconds", log)) options.retrySeconds = *v;
  if (const auto v = SdkSettings::Flag(settings, "ads_user_completes_video", log))
    options.userCompletesVideo = *v;
  return options;
}

MediationSdk::MediationSdk(engine::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), queue_(engine, "MediationSdk"), rng_(options_.seed) {
  // Needs rng_ already seeded. A made-up id takes 32 draws from it before the first fill draw; a
  // configured id takes none.
  advertiserId_ = options_.advertiserId.empty() ? MakeAdvertiserId() : options_.advertiserId;
}

void MediationSdk::Run(engine::FramePhase phase, engine::Engine& /*engine*/) {
  if (phase == engine::FramePhase::Routines) queue_.Deliver();
}

bool MediationSdk::IsValidAppKey(const std::string& appKey) {
  if (appKey.size() != 9) return false;
  for (char c : appKey)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Trims in bulk: with 400 entries held, the oldest 200 go and the new one makes 201, so the cost
// of shifting falls on few calls.
void MediationSdk::Record(std::string call) {
  // Every race loads and shows adverts: a session of a thousand races must not keep them all.
  if (calls_.size() >= 2 * kCallsKept) calls_.erase(calls_.begin(), calls_.end() - kCallsKept);
  calls_.push_back(std::move(call));
}

void MediationSdk::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
  for (AdUnit unit : adUnits) Record(std::string("Init ") + UnitName(unit));
  // A bad key changes no flag, so units not yet initialised stay that way and their loads answer
  // with kInitFailed.
  if (!IsValidAppKey(appKey)) {
    engine_.Logger().Warning(
        "MediationSdk: init failed: the app key is not 9 lowercase hexadecimal characters");
    return;
  }
  for (AdUnit unit : adUnits) {
    // Read before the flag is set, so a repeated Init, or a unit listed twice, requests no second
    // rewarded load. The enum value is the index into the three flags.
    const bool wasInitialised = initialised_[static_cast<int>(unit)];
    initialised_[static_cast<int>(unit)] = true;
    if (unit == AdUnit::RewardedVideo && !wasInitialised) RequestRewardedVideo(options_.loadSeconds);
  }
}

void MediationSdk::ValidateIntegration() {
  Record("ValidateIntegration");
  bool any = false;
  for (bool unit : initialised_) any = any || unit;
  if (any)
    engine_.Logger().Info("MediationSdk: integration is valid");
  else
    engine_.Logger().Warning("MediationSdk: integration is not complete: no ad unit is initialised");
}

void MediationSdk::ShouldTrackNetworkState(bool track) {
  Record(track ? "ShouldTrackNetworkState true" : "ShouldTrackNetworkState false");
  trackingNetwork_ = track;
}

void MediationSdk::OnApplicationPause(bool paused) {
  Record(paused ? "OnApplicationPause true" : "OnApplicationPause false");
  paused_ = paused;
}

void MediationSdk::LoadBanner(BannerSize /*size*/, BannerPosition /*position*/) {
  Record("LoadBanner");
  if (!IsInitialised(AdUnit::Banner)) {
    queue_.Post(0, [this] { onBannerAdLoadFailedEvent.Fire(NotInitialised(AdUnit::Banner)); });
    return;
  }
  // One request at a time: a second call during a load is dropped and gets no event of its own. A
  // banner already loaded does not block a new request.
  if (bannerLoading_) return;
  bannerLoading_ = true;
  queue_.Post(options_.loadSeconds, [this] { FinishBannerLoad(); });
}

void MediationSdk::FinishBannerLoad() {
  bannerLoading_ = false;
  // No fill leaves bannerLoaded_ as it was, so a banner loaded earlier still counts as shown.
  if (!options_.fill.Draw(rng_)) {
    onBannerAdLoadFailedEvent.Fire(NoFill());
    return;
  }
  bannerLoaded_ = true;
  onBannerAdLoadedEvent.Fire();
}

void MediationSdk::DisplayBanner() {
  Record("DisplayBanner");
  // Sets only the wish to display; IsBannerShown also needs a loaded banner, so this may be called
  // before the load finishes.
  bannerDisplayed_ = true;
}

void MediationSdk::HideBanner() {
  Record("HideBanner");
  bannerDisplayed_ = false;
}

void MediationSdk::LoadInterstitial() {
  Record("LoadInterstitial");
  if (!IsInitialised(AdUnit::Interstitial)) {
    queue_.Post(0, [this] { onInterstitialAdLoadFailedEvent.Fire(NotInitialised(AdUnit::Interstitial)); });
    return;
  }
  // A ready interstitial must be shown before another can load; until then the call is dropped
  // without an event.
  if (interstitialLoading_ || interstitialReady_) return;
  interstitialLoading_ = true;
  queue_.Post(options_.loadSeconds, [this] { FinishInterstitialLoad(); });
}

void MediationSdk::FinishInterstitialLoad() {
  // Cleared before the events fire, so that a load-failed handler can ask for another load at
  // once.
  interstitialLoading_ = false;
  if (!options_.fill.Draw(rng_)) {
    onInterstitialAdLoadFailedEvent.Fire(NoFill());
    return;
  }
  interstitialReady_ = true;
  onInterstitialAdReadyEvent.Fire();
}

std::string MediationSdk::MakeAdvertiserId() {
  // The layout of a phone's advertiser id: 8-4-4-4-12 lowercase hexadecimal digits.
  static constexpr int kGroups[] = {8, 4, 4, 4, 12};
  std::string id;
  for (int group : kGroups) {
    if (!id.empty()) id += '-';
    // The mask keeps the low four bits of a draw as an index from 0 to 15: a draw of 0x2B gives
    // 11, the digit 'b'.
    for (int i = 0; i < group; ++i) id += "0123456789abcdef"[rng_.Next() & 15u];
  }
  return id;
}

}  // namespace sdk
