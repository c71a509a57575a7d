/*
 * Simulated rewarded video, interstitial and banner adverts are driven through loading, showing
 * and failing, and the events they send are compared in order. Init starts the rewarded video's
 * load by itself, while interstitials and banners load on request. Listen turns events into short
 * strings in one trace, which tests clear between stages to compare one step at a time. SDKs added
 * through AddSystem run with the engine's frames; those built on the stack need Step, which calls
 * Run after each frame. Delays count in real time at 1/60 s a frame.
 */
#include "sdk/MediationSdk.h"

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "tests/sdk/ScratchEngine.h"
#include "tests/support/EngineFixture.h"

namespace sdk {
namespace {

constexpr const char* kKey = "0a1b2c3d4";

struct TraceHolder {
  std::vector<std::string> trace;
};

class MediationSdkTest : public TraceHolder, public testing_support::EngineFixture {
protected:
  // The delays are whole numbers of frames at 1/60 s: 30 for a load, 120 for a show and 240 for a
  // retry.
  static MediationSdk::Options Fast() {
    MediationSdk::Options options;
    options.loadSeconds = 0.5;
    options.showSeconds = 2.0;
    options.retrySeconds = 4.0;
    return options;
  }
  MediationSdk& Make(MediationSdk::Options options = Fast()) {
    auto& sdk = engine.AddSystem<MediationSdk>(engine, options);
    Listen(sdk);
    return sdk;
  }
  // The handlers capture the fixture and stay subscribed, so listen to an SDK once or its events
  // would appear twice in the trace.
  void Listen(MediationSdk& sdk) {
    // The returned lambda accepts any arguments and ignores them, so one helper serves events with
    // and without a payload.
    auto note = [this](std::string name) { return [this, name](const auto&...) { trace.push_back(name); }; };
    sdk.onRewardedVideoAdOpenedEvent.Subscribe(note("rv opened"));
    sdk.onRewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool available) { trace.push_back(available ? "rv available" : "rv unavailable"); });
    sdk.onRewardedVideoAdStartedEvent.Subscribe(note("rv started"));
    sdk.onRewardedVideoAdRewardedEvent.Subscribe(note("rv rewarded"));
    sdk.onRewardedVideoAdEndedEvent.Subscribe(note("rv ended"));
    sdk.onRewardedVideoAdClosedEvent.Subscribe(note("rv closed"));
    sdk.onRewardedVideoAdShowFailedEvent.Subscribe(
        [this](const AdError& e) { trace.push_back("rv show failed " + std::to_string(e.code)); });
    sdk.onInterstitialAdReadyEvent.Subscribe(note("is ready"));
    sdk.onInterstitialAdLoadFailedEvent.Subscribe(
        [this](const AdError& e) { trace.push_back("is load failed " + std::to_string(e.code)); });
    sdk.onInterstitialAdOpenedEvent.Subscribe(note("is opened"));
    sdk.onInterstitialAdShowSucceededEvent.Subscribe(note("is shown"));
    sdk.onInterstitialAdShowFailedEvent.Subscribe(
        [this](const AdError& e) { trace.push_back("is show failed " + std::to_string(e.code)); });
    sdk.onInterstitialAdClosedEvent.Subscribe(note("is closed"));
    sdk.onBannerAdLoadedEvent.Subscribe(note("banner loaded"));
    sdk.onBannerAdLoadFailedEvent.Subscribe(
        [this](const AdError& e) { trace.push_back("banner load failed " + std::to_string(e.code)); });
  }
  static void InitAll(MediationSdk& sdk, const std::string& key = kKey) {
    sdk.Init(key, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
  }
  // Adding 0.5 rounds to the nearest frame, so a product such as 28.9999 becomes 29 instead of
  // being cut to 28.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  /// Runs frames for an SDK made outside the engine's systems, delivering its answers by hand.
  void Step(MediationSdk& sdk, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The frame comes first to move the clock on; Run can then deliver what fell due in it.
      RunFrames(1);
      sdk.Run(engine::FramePhase::Routines, engine);
    }
  }
  using Trace = std::vector<std::string>;
};

TEST_F(MediationSdkTest, RewardedVideoLoadsByItselfAfterTheLoadDelayInRealTime) {
  auto& sdk = Make();
  engine.Time().timeScale = 0;  // the SDK's delays do not stretch with the game's time
  InitAll(sdk);
  RunSeconds(0.5 - 1.0 / 60);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  RunFrames(1);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
  EXPECT_EQ(trace, (Trace{"rv available"}));
}

TEST_F(MediationSdkTest, RewardedShowSendsTheEventsOfARealShowAndLoadsTheNextVideo) {
  struct Case {
    bool completes;
    Trace atEnd;
  };
  // An abandoned video still closes, but sends neither the reward nor the ended event.
  for (const Case& c : {Case{true, {"rv rewarded", "rv ended", "rv closed"}}, Case{false, {"rv closed"}}}) {
    SCOPED_TRACE(c.completes);
    auto options = Fast();
    options.userCompletesVideo = c.completes;
    MediationSdk sdk(engine, options);  // driven by hand below
    Listen(sdk);
    InitAll(sdk);
    Step(sdk, 30);
    ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
    trace.clear();

    sdk.ShowRewardedVideo();
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable()) << "the video is used up by its show";
    EXPECT_TRUE(trace.empty());
    Step(sdk, 1);
    EXPECT_EQ(trace, (Trace{"rv opened", "rv unavailable", "rv started"}));
    EXPECT_TRUE(sdk.IsShowing());
    trace.clear();
    Step(sdk, 120);
    EXPECT_EQ(trace, c.atEnd);
    EXPECT_FALSE(sdk.IsShowing());
    trace.clear();
    // The next video starts loading when the show ends, so the 30 frames of its load begin here.
    Step(sdk, 30);
    EXPECT_EQ(trace, (Trace{"rv available"}));
    trace.clear();
  }
}

TEST_F(MediationSdkTest, InterstitialIsUsedUpByItsShow) {
  auto& sdk = Make();
  InitAll(sdk);
  sdk.LoadInterstitial();
  sdk.LoadInterstitial();  // a second request while one loads is not a second load
  RunSeconds(0.5);
  EXPECT_TRUE(sdk.IsInterstitialReady());
  sdk.ShowInterstitial();
  EXPECT_FALSE(sdk.IsInterstitialReady());
  RunSeconds(2.0);
  // The rewarded video comes first although no test line asked for it, because Init started that
  // load before LoadInterstitial was called.
  EXPECT_EQ(trace, (Trace{"rv available", "is ready", "is opened", "is shown", "is closed"}));
}

TEST_F(MediationSdkTest, FillDecidesEveryLoad) {
  struct Case {
    AdFill fill;
    Trace expected;
  };
  const Case cases[] = {
      {AdFill::Always(), {"rv available", "is ready", "banner loaded"}},
      {AdFill::Never(), {"is load failed 509", "banner load failed 509"}},
  };
  for (const Case& c : cases) {
    // Declared before the engine so that it is destroyed after it; the SDK's handlers refer to it.
    TraceHolder local;
    tests::ScratchEngine scratch;
    engine::Engine& own = scratch.engine;
    auto options = Fast();
    options.fill = c.fill;
    auto& sdk = own.AddSystem<MediationSdk>(own, options);
    sdk.onRewardedVideoAvailabilityChangedEvent.Subscribe(
        [&](bool) { local.trace.push_back("rv available"); });
    sdk.onInterstitialAdReadyEvent.Subscribe([&] { local.trace.push_back("is ready"); });
    sdk.onInterstitialAdLoadFailedEvent.Subscribe(
        [&](const AdError& e) { local.trace.push_back("is load failed " + std::to_string(e.code)); });
    sdk.onBannerAdLoadedEvent.Subscribe([&] { local.trace.push_back("banner loaded"); });
    sdk.onBannerAdLoadFailedEvent.Subscribe(
        [&](const AdError& e) { local.trace.push_back("banner load failed " + std::to_string(e.code)); });
    InitAll(sdk);
    sdk.LoadInterstitial();
    sdk.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
    // 20 s span several 4 s retry periods: with no fill, each requested advert still reports one
    // failure and the rewarded video's availability never changes.
    scratch.RunFrames(60 * 20);
    EXPECT_EQ(local.trace, c.expected);
  }
}

TEST_F(MediationSdkTest, ShowWithNothingLoadedOrWhileShowingFails) {
  auto& sdk = Make();
  InitAll(sdk);
  sdk.ShowRewardedVideo();
  sdk.ShowInterstitial();
  RunFrames(1);
  EXPECT_EQ(trace, (Trace{"rv show failed 520", "is show failed 520"}));
  sdk.LoadInterstitial();
  // The half second also completes the rewarded load that Init started, so both adverts are ready
  // for the two shows.
  RunSeconds(0.5);
  trace.clear();
  sdk.ShowRewardedVideo();
  sdk.ShowInterstitial();
  RunFrames(1);
  // The codes tell the refusals apart: 520 came when nothing was loaded, 526 when another advert
  // was already showing.
  EXPECT_EQ(trace, (Trace{"rv opened", "rv unavailable", "rv started", "is show failed 526"}));
  EXPECT_TRUE(sdk.IsInterstitialReady()) << "a refused show keeps its advert";
}

TEST_F(MediationSdkTest, AnInvalidAppKeyLoadsNothingAndIsNeverLogged) {
  // The non-empty keys each break the form of kKey in one way: upper case, eight characters, ten
  // characters, or a letter outside the hexadecimal digits.
  for (const std::string key : {"", "0A1B2C3D4", "0a1b2c3d", "0a1b2c3d4e", "0a1b2c3dz"}) {
    SCOPED_TRACE(key);
    trace.clear();
    engine::LogCapture log(engine.Logger());
    MediationSdk sdk(engine, Fast());
    Listen(sdk);
    InitAll(sdk, key);
    sdk.LoadInterstitial();
    // Two seconds are four load delays, long enough for a rewarded video to appear if the key had
    // been accepted.
    Step(sdk, 120);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    EXPECT_EQ(trace, (Trace{"is load failed 508"}));
    for (const auto& line : log.Entries()) {
      if (!key.empty()) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
      }
    }
  }
}

TEST_F(MediationSdkTest, BannerShowsOnlyWhenLoadedAndDisplayed) {
  auto& sdk = Make();
  InitAll(sdk);
  // Asking for display before the load is allowed: the request is remembered and the banner
  // appears once loaded.
  sdk.DisplayBanner();
  sdk.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  EXPECT_FALSE(sdk.IsBannerShown());
  RunSeconds(0.5);
  EXPECT_TRUE(sdk.IsBannerShown());
  sdk.HideBanner();
  EXPECT_FALSE(sdk.IsBannerShown());
}

TEST_F(MediationSdkTest, AdvertiserIdHasThePhoneLayoutAndFollowsTheSeed) {
  auto id = [](uint64_t seed, std::string given) {
    engine::ManualClock c;
    engine::Engine e(c);
    MediationSdk::Options options;
    options.seed = seed;
    options.advertiserId = std::move(given);
    return MediationSdk(e, options).GetAdvertiserId();
  };
  const std::string made = id(3, "");
  // 36 characters is the UUID layout of 32 digits and four hyphens in groups of 8-4-4-4-12, which
  // puts hyphens at 8, 13, 18 and 23; the first and last are checked.
  EXPECT_EQ(made.size(), 36u);
  EXPECT_EQ(made[8], '-');
  EXPECT_EQ(made[23], '-');
  EXPECT_EQ(made, id(3, ""));
  EXPECT_NE(made, id(4, ""));
  EXPECT_EQ(id(3, "given-id"), "given-id");
}

TEST_F(MediationSdkTest, OptionsComeFromTheSettings) {
  struct Case {
    std::vector<std::string> set;
    AdFill::Mode mode;
    double probability;
    double loadSeconds;
    bool completes;
    bool warns;
  };
  // Values that cannot be used, such as sometimes, 1.5 or a load time of -1, leave the default in
  // place and give a warning.
  const Case cases[] = {
      {{}, AdFill::Mode::Always, 1.0, 1.0, true, false},
      {{"ads_fill=never", "ads_load_seconds=0.25"}, AdFill::Mode::Never, 0.0, 0.25, true, false},
      {{"ads_fill=probability 0.4", "ads_user_completes_video=false"},
       AdFill::Mode::Probability,
       0.4,
       1.0,
       false,
       false},
      {{"ads_fill=0.75"}, AdFill::Mode::Probability, 0.75, 1.0, true, false},
      {{"ads_fill=sometimes", "ads_load_seconds=-1"}, AdFill::Mode::Always, 1.0, 1.0, true, true},
      {{"ads_fill=probability 1.5"}, AdFill::Mode::Always, 1.0, 1.0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.empty() ? "defaults" : c.set.front());
    engine::Log log;
    engine::LogCapture capture(log);
    std::vector<std::string> commandLine;
    for (const auto& s : c.set) commandLine.push_back(s);
    engine::Settings settings(log, "/nonexistent/settings.json", commandLine,
                              [](const std::string&) { return std::nullopt; });
    // Drops anything logged while the settings were built, so the entries counted below come from
    // FromSettings.
    capture.Clear();
    const auto options = MediationSdk::Options::FromSettings(settings, log);
    EXPECT_EQ(options.fill.GetMode(), c.mode);
    EXPECT_DOUBLE_EQ(options.fill.GetProbability(), c.probability);
    EXPECT_DOUBLE_EQ(options.loadSeconds, c.loadSeconds);
    EXPECT_EQ(options.userCompletesVideo, c.completes);
    EXPECT_EQ(!capture.Entries().empty(), c.warns);
  }
}

}  // namespace
// Every race pauses, loads and shows adverts; a session of many thousand calls keeps between the
// latest 200 and 400 of them, the newest last.
TEST_F(MediationSdkTest, ALongSessionKeepsOnlyItsLatestCalls) {
  auto& sdk = Make();
  for (int i = 0; i < 5000; ++i) sdk.OnApplicationPause(i % 2 == 0);
  EXPECT_GE(sdk.Calls().size(), 200u);
  EXPECT_LE(sdk.Calls().size(), 400u);
  // The loop ends at i = 4999, an odd number, so the last call passes false and the one before it
  // true.
  EXPECT_EQ(sdk.Calls().back(), "OnApplicationPause false");
  EXPECT_EQ(sdk.Calls()[sdk.Calls().size() - 2], "OnApplicationPause true");
}

}  // namespace sdk
