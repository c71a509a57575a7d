/*
 * Tests how AnalyticsServiceController brings up the game's services and passes events on to the
 * SDKs. At start it checks the SDK's dependencies and fetches the remote configuration; whatever
 * comes of that, it calls loadData and then lets the ad front read its settings, from the remote
 * value when there is a usable one and otherwise from the packed GameConfig asset. The shared
 * trace records that order. Events are checked by reading back the file the analytics SDK writes.
 * Table tests build a new engine for each case, since the dependency status and stored values are
 * given when the SDK is added.
 */
#include "src/services/AnalyticsServiceController.h"

#include <charconv>

#include "tests/sdk/JsonLinesReader.h"
#include "tests/sdk/ScratchEngine.h"
#include "tests/services/ServicesFixture.h"

namespace services_tests {
namespace {

using Trace = std::vector<std::string>;

// The banner level tells which text was used: 1 for the packed asset, 9 for the remote value.
constexpr const char* kPacked = R"({"LevelDisplayBanner":1})";
constexpr const char* kRemote = R"({"LevelDisplayBanner":9})";
constexpr int32_t kSceneValue = 42;  // what the scene set on the ad front before any set-up

class AnalyticsServiceControllerTest : public ServicesFixture {
protected:
  std::filesystem::path DataFolder() const { return temp.Path() / "data"; }

  sdk::AnalyticsSdk& AddAnalyticsSdk(sdk::AnalyticsSdk::Options options = {}) {
    std::filesystem::create_directories(DataFolder());
    options.remoteConfig.fetchSeconds = 0.5;
    return engine.AddSystem<sdk::AnalyticsSdk>(engine, DataFolder(), options);
  }
  /// Values the SDK finds active when it starts, as left by an earlier run.
  void StoreActiveRemoteValues(const nlohmann::json& values) {
    std::filesystem::create_directories(DataFolder());
    std::ofstream(DataFolder() / sdk::RemoteConfig::kStoreFileName, std::ios::binary) << values.dump();
  }
  /// The boot object: the ad front and the analytics adapter, whose data loading writes the trace.
  AnalyticsServiceController& Boot(bool isTestMode = false) {
    PackAsset("GameConfig", kPacked);
    auto& boot = engine.CreateGameObject("Services");
    ads = &boot.AddComponent<AdsController>();
    // Neither settings text sets this field, so reading one turns it to 0; while it is still 42,
    // no settings have been read.
    ads->GameConfig.LevelDisplayAdsFull = kSceneValue;
    auto& analytics = boot.AddComponent<AnalyticsServiceController>();
    analytics.isTestMode = isTestMode;
    analytics.textAssets = textAssets.get();
    // Notes the settings as they are at the moment of loading, since by the end of the run they
    // have been replaced.
    analytics.loadData = [this] {
      trace.push_back("LoadData");
      // The ad settings must still be the scene's: they are set up after the data.
      trace.push_back("settings at load " + ads->GameConfig.ToJson());
    };
    return analytics;
  }
  /// Runs until the data have been loaded; fails after 5 s.
  void RunUntilLoaded() {
    ASSERT_GT(FramesUntil([this] { return !trace.empty(); }, 300), 0);
  }
  // Ordered JSON keeps the keys as they were written, so dumped parameters can be compared as
  // text, order included.
  std::vector<nlohmann::ordered_json> Events(const sdk::AnalyticsSdk& sdk) const {
    return sdk::tests::ReadJsonLines(sdk.EventsFile());
  }
  // The default settings with only the scene's field changed, as text; the trace must hold this if
  // nothing was read before the data.
  static std::string SceneSettings() {
    GameConfig config;
    config.LevelDisplayAdsFull = kSceneValue;
    return config.ToJson();
  }
};

TEST_F(AnalyticsServiceControllerTest, WhateverTheFetchDoesTheDataLoadAndThenTheSettings) {
  struct Case {
    const char* name;
    bool installSdk;
    // Given to the SDK when one is installed and expected on the adapter in any case; without an
    // SDK it is only the expectation, UnavailableOther.
    sdk::DependencyStatus status;
    bool failFetch;
    // The messages at Error level, in order; one more or one less fails the case.
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"fetch failed",
       true,
       sdk::DependencyStatus::Available,
       true,
       {"cant fetch remote config", "RemoteConfig: fetch failed: the network is unavailable"}},
      {"no address",
       true,
       sdk::DependencyStatus::Available,
       false,
       {"cant fetch remote config", "RemoteConfig: fetch failed: no remote configuration address is set"}},
      {"dependencies missing",
       true,
       sdk::DependencyStatus::UnavailableMissing,
       false,
       {"Could not resolve all dependencies: UnavailableMissing"}},
      {"no analytics SDK",
       false,
       sdk::DependencyStatus::UnavailableOther,
       false,
       {"AnalyticsServiceController: no analytics SDK is installed",
        "Could not resolve all dependencies: UnavailableOther"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    sdk::tests::ScratchEngine scratch;
    engine::Engine& own = scratch.engine;
    if (c.installSdk) {
      sdk::AnalyticsSdk::Options options;
      options.dependencyStatus = c.status;
      options.remoteConfig.failFetch = c.failFetch;
      own.AddSystem<sdk::AnalyticsSdk>(own, std::filesystem::path(), options);
    }
    engine::LogCapture log(own.Logger());
    PackAsset("GameConfig", kPacked);
    auto& boot = own.CreateGameObject("Services");
    auto& front = boot.AddComponent<AdsController>();
    front.GameConfig.LevelDisplayAdsFull = kSceneValue;
    auto& analytics = boot.AddComponent<AnalyticsServiceController>();
    analytics.textAssets = textAssets.get();
    analytics.loadData = [&] {
      trace.push_back("LoadData");
      trace.push_back("settings at load " + front.GameConfig.ToJson());
    };
    scratch.RunFrames(120);

    // Equality with these two entries proves that the data were loaded exactly once and before the
    // ad settings.
    EXPECT_EQ(trace, (Trace{"LoadData", "settings at load " + SceneSettings()}));
    EXPECT_EQ(front.GameConfig.ToJson(), GameConfig::FromJson(kPacked).ToJson());
    EXPECT_EQ(analytics.dependencyStatus, c.status);
    Trace errors;
    for (const auto& e : log.Entries())
      if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(AnalyticsServiceControllerTest, ACompletedFetchIsActivatedWithoutWaiting) {
  const auto source = temp.Path() / "remote.json";
  std::ofstream(source, std::ios::binary) << nlohmann::json{{"GameConfig", kRemote}}.dump();
  sdk::AnalyticsSdk::Options options;
  // The address is a file path here, so the fetch needs no network.
  options.remoteConfig.address = source.string();
  AddAnalyticsSdk(options);
  auto& analytics = Boot();
  engine::LogCapture log(engine.Logger());
  double loadedAt = -1;
  // Wraps the loader that Boot installed. The copy is captured by value; calling
  // analytics.loadData from inside its own replacement would recurse without end.
  auto load = analytics.loadData;
  analytics.loadData = [&, load] {
    loadedAt = engine.Time().time;
    load();
  };
  RunUntilLoaded();

  // The log line carries the game time as a float's shortest text.
  const std::string prefix = "fetchTask IsCompleted: ";
  auto line = std::find_if(log.Entries().begin(), log.Entries().end(),
                           [&](const auto& e) { return e.text.rfind(prefix, 0) == 0; });
  ASSERT_NE(line, log.Entries().end());
  float logged = 0;
  const std::string number = line->text.substr(prefix.size());
  std::from_chars(number.data(), number.data() + number.size(), logged);
  // The time in the log and the time of loading agree, so loading began in the frame in which the
  // fetch was seen to be complete. The game time is a double and is narrowed to match the logged
  // float.
  EXPECT_FLOAT_EQ(logged, static_cast<float>(loadedAt));

  // The values being activated are not active yet when the settings are read: this start uses
  // the packed default, and the fetched values serve from the next read on.
  EXPECT_EQ(ads->GameConfig.LevelDisplayBanner, 1);
  // One frame is enough for the activation to take effect; GetGameConfig then gives the remote
  // text, while the settings checked above came from the packed one.
  RunFrames(1);
  EXPECT_EQ(analytics.GetGameConfig(), kRemote);
}

TEST_F(AnalyticsServiceControllerTest, TheSettingsTextIsRemoteOnlyWhenThereIsAUsableValue) {
  struct Case {
    const char* name;
    // nullopt means that no store file is written, so the SDK starts with nothing active.
    std::optional<std::string> remote;
    bool isTestMode;
    sdk::DependencyStatus status;
    std::string expected;
  };
  // In the last row the stored value is there, but the failed dependency check keeps it from being
  // used.
  const Case cases[] = {
      {"remote value", kRemote, false, sdk::DependencyStatus::Available, kRemote},
      {"test mode", kRemote, true, sdk::DependencyStatus::Available, kPacked},
      {"empty remote value", "", false, sdk::DependencyStatus::Available, kPacked},
      {"no remote value", std::nullopt, false, sdk::DependencyStatus::Available, kPacked},
      {"remote config unavailable", kRemote, false, sdk::DependencyStatus::UnavailableDisabled, kPacked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // Declared before the engine, so it is destroyed after it and the folder is still there while
    // the SDK shuts down.
    engine::tests::TempFolder folder;
    if (c.remote) {
      // Must be written before the SDK is added, because the SDK takes the stored values as active
      // when it starts.
      std::ofstream(folder.Path() / sdk::RemoteConfig::kStoreFileName, std::ios::binary)
          << nlohmann::json{{"GameConfig", *c.remote}}.dump();
    }
    sdk::tests::ScratchEngine scratch;
    engine::Engine& own = scratch.engine;
    sdk::AnalyticsSdk::Options options;
    options.dependencyStatus = c.status;
    own.AddSystem<sdk::AnalyticsSdk>(own, folder.Path(), options);
    PackAsset("GameConfig", kPacked);
    auto& boot = own.CreateGameObject("Services");
    auto& front = boot.AddComponent<AdsController>();
    auto& analytics = boot.AddComponent<AnalyticsServiceController>();
    analytics.isTestMode = c.isTestMode;
    analytics.textAssets = textAssets.get();
    scratch.RunFrames(120);
    EXPECT_EQ(analytics.GetGameConfig(), c.expected);
    EXPECT_EQ(front.GameConfig.ToJson(), GameConfig::FromJson(c.expected).ToJson());
  }
}

TEST_F(AnalyticsServiceControllerTest, TheRaceStartEventCarriesOnlyTheLevel) {
  auto& sdk = AddAnalyticsSdk();
  auto& analytics = Boot();
  RunUntilLoaded();
  analytics.FASetEvent("Start Level", {{"Level", 12}});
  const auto lines = Events(sdk);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "Start Level");
  EXPECT_EQ(lines[0]["parameters"].dump(), R"({"Level":12})");
}

TEST_F(AnalyticsServiceControllerTest, CurrencyCallsUseThePredefinedEventsAndParameters) {
  auto& sdk = AddAnalyticsSdk();
  auto& analytics = Boot();
  RunUntilLoaded();
  analytics.EarnGold("race", 10);
  analytics.SpendGold("skin", 20);
  analytics.EarnGem("x2Candy", 200);
  analytics.SpendGem("character", 300);
  struct Expected {
    const char* event;
    const char* currency;
    int value;
    const char* item;
  };
  // Gold is reported as coin, and the first argument of each call, the source or the purchase,
  // becomes item_name.
  const Expected expected[] = {
      {"earn_virtual_currency", "coin", 10, "race"},
      {"spend_virtual_currency", "coin", 20, "skin"},
      {"earn_virtual_currency", "gem", 200, "x2Candy"},
      {"spend_virtual_currency", "gem", 300, "character"},
  };
  const auto lines = Events(sdk);
  ASSERT_EQ(lines.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]["event"], expected[i].event);
    // Built in the expected key order, since the dumps are compared as text.
    const nlohmann::ordered_json parameters = {{"virtual_currency_name", expected[i].currency},
                                               {"value", expected[i].value},
                                               {"item_name", expected[i].item}};
    EXPECT_EQ(lines[i]["parameters"].dump(), parameters.dump());
  }
}

TEST_F(AnalyticsServiceControllerTest, PlainEventsAndUserProperties) {
  auto& sdk = AddAnalyticsSdk();
  auto& analytics = Boot();
  RunUntilLoaded();
  analytics.FALogEvent("tutorial_done");
  analytics.FASetUserProperty("racer", "7");
  const auto lines = Events(sdk);
  // Events and user properties go to the same file, told apart by the event and user_property
  // keys.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "tutorial_done");
  EXPECT_TRUE(lines[0]["parameters"].empty());
  EXPECT_EQ(lines[1]["user_property"], "racer");
  EXPECT_EQ(lines[1]["value"], "7");
}

TEST_F(AnalyticsServiceControllerTest, TheSocialSdkIsInitialisedAndTheAppActivated) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    sdk::tests::ScratchEngine scratch;
    engine::Engine& own = scratch.engine;
    sdk::SocialSdk::Options options;
    options.failInit = fail;
    auto& social = own.AddSystem<sdk::SocialSdk>(own, options);
    engine::LogCapture log(own.Logger());
    own.CreateGameObject("Services").AddComponent<AnalyticsServiceController>();
    scratch.RunFrames(60);
    // The app is activated only after a successful initialisation; the warning below appears in
    // exactly the other case.
    EXPECT_EQ(social.ActivationCount(), fail ? 0 : 1);
    EXPECT_EQ(log.Has(engine::LogLevel::Warning, "Failed to Initialize the social SDK"), fail);
  }
}

TEST_F(AnalyticsServiceControllerTest, TheSocialSdkCoveringTheGamePausesIt) {
  auto& social = engine.AddSystem<sdk::SocialSdk>(engine, sdk::SocialSdk::Options{});
  Boot();
  RunSeconds(1);
  social.ShowDialog(2.0);
  RunFrames(1);
  EXPECT_EQ(engine.Time().timeScale, 0.0);
  // The dialog's two seconds go on counting although the time scale is 0; with the frame above,
  // this runs just past its end.
  RunSeconds(2);
  EXPECT_EQ(engine.Time().timeScale, 1.0);
}

TEST_F(AnalyticsServiceControllerTest, ALaterCopyIsNotRegisteredButStillStarts) {
  auto& social = engine.AddSystem<sdk::SocialSdk>(engine, sdk::SocialSdk::Options{});
  AddAnalyticsSdk();
  auto& first = Boot();
  RunUntilLoaded();
  RunSeconds(1);
  // Drops the first adapter's entries, so what follows belongs to the later copy alone.
  trace.clear();
  auto& later = engine.CreateGameObject("Later").AddComponent<AnalyticsServiceController>();
  later.loadData = [this] { trace.push_back("later LoadData"); };
  RunSeconds(2);
  EXPECT_EQ(AnalyticsServiceController::Instance(), &first);
  // Unlike a second AdsController, a second adapter keeps its object; it only does not become the
  // instance.
  EXPECT_NE(engine.Find("Later"), nullptr);
  EXPECT_EQ(trace, (Trace{"later LoadData"}));
  EXPECT_EQ(social.ActivationCount(), 2)
      << "the social SDK is already initialised: the app is activated at once";
}

}  // namespace
}  // namespace services_tests
