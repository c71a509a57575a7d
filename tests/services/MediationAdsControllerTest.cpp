/*
 * These tests drive the MediationAdsController through a simulated ad SDK and check both the calls
 * it makes and the events it reacts to. BootAds sets up the SDKs and the controller, frames are
 * then run to let ads load, show and close, and some tests fire an SDK event by hand to reach a
 * single reaction. Results are read from the SDK's call list, from a trace written by the reward
 * and close callbacks, and from the attribution file. Time matters throughout: the payout waits on
 * game time, while the report after it waits on real time.
 */
#include "src/services/MediationAdsController.h"

#include <algorithm>

#include "tests/sdk/JsonLinesReader.h"
#include "tests/sdk/ScratchEngine.h"
#include "tests/services/ServicesFixture.h"

namespace services_tests {
namespace {

using Trace = std::vector<std::string>;

class MediationAdsControllerTest : public ServicesFixture {
protected:
  // The file is read anew on each call, so a test can poll this until an event has been written.
  std::vector<nlohmann::ordered_json> Attribution() const {
    return sdk::tests::ReadJsonLines(attributionSdk->EventsFile());
  }
  /// Shows a rewarded video with callbacks that write to the trace.
  void ShowRewarded() {
    mediation->OnShowRewardedVideoAd(
        [this] { trace.push_back("reward at " + std::to_string(engine.Time().time)); },
        [this] { trace.push_back("closed"); });
  }
};

TEST_F(MediationAdsControllerTest, StartUpInitialisesSubscribesAndLoadsInOrder) {
  BootAds();
  RunFrames(1);
  // The complete list is compared, so an added, missing or swapped call fails. The interstitial
  // events are subscribed before LoadInterstitial and the banner events before LoadBanner, so no
  // answer to a load can come before its listener.
  const Trace expected = {
      "Init RewardedVideo",
      "Init Interstitial",
      "Init Banner",
      "ValidateIntegration",
      "ShouldTrackNetworkState true",
      "Subscribe onRewardedVideoAdClickedEvent",
      "Subscribe onRewardedVideoAdClosedEvent",
      "Subscribe onRewardedVideoAvailabilityChangedEvent",
      "Subscribe onRewardedVideoAdStartedEvent",
      "Subscribe onRewardedVideoAdEndedEvent",
      "Subscribe onRewardedVideoAdRewardedEvent",
      "Subscribe onRewardedVideoAdShowFailedEvent",
      "Subscribe onInterstitialAdReadyEvent",
      "Subscribe onInterstitialAdLoadFailedEvent",
      "Subscribe onInterstitialAdShowSucceededEvent",
      "Subscribe onInterstitialAdShowFailedEvent",
      "Subscribe onInterstitialAdClickedEvent",
      "Subscribe onInterstitialAdOpenedEvent",
      "Subscribe onInterstitialAdClosedEvent",
      "LoadInterstitial",
      "Subscribe onBannerAdLoadedEvent",
      "Subscribe onBannerAdLoadFailedEvent",
      "Subscribe onBannerAdClickedEvent",
      "Subscribe onBannerAdScreenPresentedEvent",
      "Subscribe onBannerAdScreenDismissedEvent",
      "Subscribe onBannerAdLeftApplicationEvent",
      "LoadBanner",
  };
  EXPECT_EQ(mediationSdk->Calls(), expected);
  EXPECT_EQ(mediation->appKey, kAppKey);
  EXPECT_EQ(MediationAdsController::Instance(), mediation);
  EXPECT_EQ(mediation->gameObject().scene(), engine::kDontDestroyOnLoadScene);
  EXPECT_EQ(mediationSdk->onRewardedVideoAdOpenedEvent.SubscriberCount(), 0u) << "opened is not subscribed";
}

TEST_F(MediationAdsControllerTest, ALoadedBannerIsDisplayedAtOnceWithoutBeingAskedFor) {
  BootAds();
  // The extra tenth of a second carries the run past the load time, so the banner has finished
  // loading when it is checked.
  RunSeconds(kLoadSeconds + 0.1);
  EXPECT_TRUE(mediationSdk->IsBannerShown());
  EXPECT_EQ(CallCount("DisplayBanner"), 1);
}

TEST_F(MediationAdsControllerTest, RewardedVideoNotReadyLogsAndLeavesBothCallbacksEmpty) {
  BootAds(FastAds(sdk::AdFill::Never()));
  RunSeconds(1);
  engine::LogCapture log(engine.Logger());
  // A callback is planted first, so that the checks below prove the failed show clears it and not
  // just that it was never set.
  mediation->onUserEarnedReward = [] {};
  ShowRewarded();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Rewarded ad is not ready yet"));
  EXPECT_FALSE(mediation->onUserEarnedReward);
  EXPECT_FALSE(mediation->onAdClosed);
  EXPECT_EQ(CallCount("ShowRewardedVideo"), 0);
}

TEST_F(MediationAdsControllerTest, RewardIsPaidFiftyMillisecondsOfGameTimeAfterTheRewardEvent) {
  BootAds();
  WaitForRewardedVideo();
  double rewardEventAt = -1;
  // Game time is noted here and real time for the close event below, because the payout is
  // measured on the first clock and the report on the second.
  mediationSdk->onRewardedVideoAdRewardedEvent.Subscribe(
      [&, this](const sdk::Placement&) { rewardEventAt = engine.Time().time; });
  double closedAt = -1;
  mediationSdk->onRewardedVideoAdClosedEvent.Subscribe(
      [&, this] { closedAt = engine.Time().realtimeSinceStartup; });
  ShowRewarded();
  // The value -1 means that the event has not come yet. The wait is limited to 600 frames, and the
  // assertion fails if the event stays away.
  ASSERT_GT(FramesUntil([&] { return rewardEventAt >= 0; }, 600), 0);
  EXPECT_EQ(trace, (Trace{"closed"})) << "the close event comes with the reward event, before the payout";
  double paidAt = -1;
  ASSERT_GT(FramesUntil(
                [&, this] {
                  // The time is taken in the same frame check that first sees the second trace
                  // entry, so it is the payout's own frame.
                  if (trace.size() == 2) paidAt = engine.Time().time;
                  return trace.size() == 2;
                },
                60),
            0);
  // At 60 frames a second, 0.05 s is exactly three frames, which is why the tolerance can be this
  // small.
  EXPECT_NEAR(paidAt - rewardEventAt, 0.05, 1e-6);  // 0.05 s of game time

  // The report follows 1 s of real time after the payout.
  const double paidRealtime = engine.Time().realtimeSinceStartup;
  // The report is due one second after the payout. 120 frames are two seconds at 60 frames a
  // second, which leaves room without hiding a report that never comes.
  ASSERT_GT(FramesUntil([this] { return !Attribution().empty(); }, 120), 0);
  const auto lines = Attribution();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "af_reward_video");
  EXPECT_EQ(lines[0]["values"],
            (nlohmann::ordered_json{{"af_adv_id", mediationSdk->GetAdvertiserId()}, {"af_quantity", "1"}}));
  EXPECT_NEAR(lines[0]["realtime"].get<double>() - paidRealtime, 1.0, 1e-6);
  EXPECT_LT(closedAt, paidRealtime);
}

TEST_F(MediationAdsControllerTest, NoRewardWhileTheTimeScaleStaysZero) {
  BootAds();
  WaitForRewardedVideo();
  bool rewardEvent = false;
  mediationSdk->onRewardedVideoAdRewardedEvent.Subscribe([&](const sdk::Placement&) { rewardEvent = true; });
  ShowRewarded();
  // Game time stops while the ad is on screen. The reward event still has to arrive, so the ad
  // itself must not depend on the time scale.
  engine.Time().timeScale = 0;
  ASSERT_GT(FramesUntil([&] { return rewardEvent; }, 600), 0);
  // Thirty seconds are far more than the payout delay of 0.05 s, so a payout that ran on real time
  // would show up here.
  RunSeconds(30);
  EXPECT_EQ(trace, (Trace{"closed"}));
  EXPECT_TRUE(Attribution().empty());

  // The payout was held back, not lost: three frames of 1/60 s make up the 0.05 s of game time it
  // was waiting for.
  engine.Time().timeScale = 1;
  RunFrames(3);
  ASSERT_EQ(trace.size(), 2u);
  // rfind with position 0 tests only the start of the text, since the rest of the entry is the
  // game time of the payout.
  EXPECT_EQ(trace[1].rfind("reward", 0), 0u);
}

TEST_F(MediationAdsControllerTest, ARewardEventWithoutAStoredCallbackPaysNothingAndLogsAnError) {
  BootAds();
  RunFrames(1);
  engine::LogCapture log(engine.Logger());
  // The event is fired by hand with no show before it, so the controller holds no reward callback.
  mediationSdk->onRewardedVideoAdRewardedEvent.Fire(sdk::MediationSdk::DefaultPlacement());
  // Two seconds cover both the 0.05 s before a payout and the 1 s before its report, so a report
  // sent by mistake would be in the file by now.
  RunSeconds(2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no ads earned event fired"));
  EXPECT_TRUE(Attribution().empty());
}

TEST_F(MediationAdsControllerTest, AShowFailureCallsNeitherCallback) {
  BootAds();
  WaitForRewardedVideo();
  ShowRewarded();
  // Whatever the show wrote so far is dropped, so the final check covers only what follows the
  // failure. Ten frames outlast the three that a payout would need.
  trace.clear();
  mediationSdk->onRewardedVideoAdShowFailedEvent.Fire(sdk::AdError{520, "No ads to show"});
  RunFrames(10);
  EXPECT_TRUE(trace.empty());
}

TEST_F(MediationAdsControllerTest, InterstitialsAreReloadedUnlessOneIsReady) {
  struct Case {
    const char* name;
    double loadSeconds;  // shorter than the show: the reload after "shown" is ready before "closed"
    int loadsAfterShow;
  };
  // After "shown" one load is asked for; "closed" asks again only when that one is not ready yet.
  const Case cases[] = {{"reload ready before close", 0.5, 1}, {"reload still loading at close", 5.0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, SDK and controller, since the load time is fixed when the SDK
    // is made and an ad left ready by one case would change the count in the next.
    sdk::tests::ScratchEngine scratch;
    engine::Engine& own = scratch.engine;
    auto options = FastAds();
    options.loadSeconds = c.loadSeconds;
    auto& sdk = own.AddSystem<sdk::MediationSdk>(own, options);
    // The case name serves as a folder name, which keeps the event files apart so that each can be
    // expected to hold one line.
    own.AddSystem<sdk::AttributionSdk>(own, temp.Path() / c.name);
    std::filesystem::create_directories(temp.Path() / c.name);
    auto& boot = own.CreateGameObject("Services");
    auto& adapter = boot.AddComponent<MediationAdsController>(kAppKey);
    // Seconds become frames at 60 a second, and adding 0.5 rounds to the nearest frame: 0.6 s
    // gives 36.5, cut to 36.
    auto run = [&](double seconds) { scratch.RunFrames(static_cast<int>(seconds * 60 + 0.5)); };
    run(c.loadSeconds + 0.1);
    ASSERT_TRUE(adapter.IsInterstialAdReady());
    // The load made at start-up is subtracted, so only loads caused by this show are counted.
    // Taking begin and end from two calls needs Calls() to return a reference to one container.
    const auto loadsBefore = std::count(sdk.Calls().begin(), sdk.Calls().end(), "LoadInterstitial");
    adapter.OnShowInterstialAd();
    run(kShowSeconds + 0.1);
    const auto loads = std::count(sdk.Calls().begin(), sdk.Calls().end(), "LoadInterstitial") - loadsBefore;
    EXPECT_EQ(loads, c.loadsAfterShow);
    // The extra second gives the attribution event time to reach the file. There is one event for
    // the show, whether one or two loads followed it.
    run(1.0);
    const auto lines = sdk::tests::ReadJsonLines(temp.Path() / c.name / sdk::AttributionSdk::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "af_inter_ads");
  }
}

TEST_F(MediationAdsControllerTest, AClosedInterstitialWithAnotherLoadedRequestsNoLoad) {
  BootAds();
  WaitForInterstitial();
  const int loads = CallCount("LoadInterstitial");
  // Close is fired with no show before it, so the loaded ad is still ready and no load is needed.
  // The event is reported all the same, which ties the report to the close and not to the show
  // call.
  mediationSdk->onInterstitialAdClosedEvent.Fire();
  EXPECT_EQ(CallCount("LoadInterstitial"), loads);
  RunSeconds(1);
  const auto lines = Attribution();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "af_inter_ads");
}

TEST_F(MediationAdsControllerTest, AFailedShowReloadsWhenNothingIsReady) {
  BootAds(FastAds(sdk::AdFill::Never()));
  RunSeconds(1);
  // The count is taken after a second, so the load from start-up is already in it and the failure
  // must add exactly one. The new load is expected at once, with no frame in between.
  const int loads = CallCount("LoadInterstitial");
  mediationSdk->onInterstitialAdShowFailedEvent.Fire(sdk::AdError{520, "No ads to show"});
  EXPECT_EQ(CallCount("LoadInterstitial"), loads + 1);
}

TEST_F(MediationAdsControllerTest, InterstitialNotReadyIsLogged) {
  BootAds(FastAds(sdk::AdFill::Never()));
  RunSeconds(1);
  engine::LogCapture log(engine.Logger());
  mediation->OnShowInterstialAd();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Interstial ad is not ready yet"));
  EXPECT_EQ(CallCount("ShowInterstitial"), 0);
}

TEST_F(MediationAdsControllerTest, PauseIsForwardedToTheSdk) {
  BootAds();
  RunFrames(1);
  engine.QueueApplicationPause(true);
  // The pause is only queued above, so a frame has to run before the SDK can be asked about it.
  RunFrames(1);
  EXPECT_TRUE(mediationSdk->IsPaused());
  engine.QueueApplicationPause(false);
  RunFrames(1);
  EXPECT_FALSE(mediationSdk->IsPaused());
}

TEST_F(MediationAdsControllerTest, ASecondCopyDestroysItsOwnObjectAfterTakingTheKey) {
  BootAds();
  RunFrames(1);
  const size_t calls = mediationSdk->Calls().size();
  // The frame below destroys the second object along with this component, so the reference must
  // not be used after it.
  auto& second = engine.CreateGameObject("Second").AddComponent<MediationAdsController>("fedcba987");
  RunFrames(1);
  EXPECT_EQ(MediationAdsController::Instance(), mediation);
  EXPECT_EQ(engine.Find("Second"), nullptr);
  // An unchanged call count shows that the second copy neither initialised the SDK nor subscribed
  // again, which would have made each event count twice.
  EXPECT_EQ(mediationSdk->Calls().size(), calls);
  (void)second;
}

TEST_F(MediationAdsControllerTest, ADestroyedAdapterHearsNoMoreEvents) {
  BootAds();
  WaitForRewardedVideo();
  // From here on the mediation pointer must not be followed, because its object is gone after the
  // next frame.
  engine.Destroy(&mediation->gameObject());
  RunFrames(1);
  EXPECT_EQ(mediationSdk->onRewardedVideoAdRewardedEvent.SubscriberCount(), 0u);
  EXPECT_EQ(MediationAdsController::Instance(), nullptr);
  // With no subscriber left, the event must reach nothing. The ten frames also cover the payout
  // delay, so a payout started for the destroyed controller would still run within the test.
  mediationSdk->onRewardedVideoAdRewardedEvent.Fire(sdk::MediationSdk::DefaultPlacement());
  RunFrames(10);
}

TEST_F(MediationAdsControllerTest, WithoutAnSdkNothingIsReadyAndNothingBreaks) {
  // BootAds is not called, so the engine has no ad SDK. The capture starts before the component is
  // added, to include what it logs while starting.
  engine::LogCapture log(engine.Logger());
  auto& boot = engine.CreateGameObject("Services");
  auto& adapter = boot.AddComponent<MediationAdsController>(kAppKey);
  RunFrames(1);
  EXPECT_FALSE(adapter.IsRewardedVideoAdReady());
  EXPECT_FALSE(adapter.IsInterstialAdReady());
  adapter.DisplayBanner();
  adapter.OnShowInterstialAd();
  EXPECT_TRUE(log.Contains("no ad-mediation SDK"));
}

}  // namespace
}  // namespace services_tests
