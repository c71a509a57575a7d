/*
 * Drives the analytics SDK through headless engine frames and checks its dependency answer, remote
 * configuration and event log. A remote value passes through three stages: a fetch reads it from a
 * source, an activation makes it readable, and the store in the data folder brings it back at the
 * next start. Answers arrive in later frames rather than inside the call, so the tests count
 * frames of 1/60 s against the configured delays. Events and user properties are read back from
 * the SDK's JSON-lines file.
 */
#include "sdk/AnalyticsSdk.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "tests/sdk/JsonLinesReader.h"
#include "tests/sdk/ScratchEngine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace sdk {
namespace {

// Listed as the first base of the fixture, so it is constructed before the engine and destroyed
// after it; the folder and the vectors that callbacks write to therefore outlast the engine and
// its systems.
struct Holder {
  engine::tests::TempFolder temp;
  std::vector<FetchTask> fetches;
  std::vector<DependencyStatus> statuses;
};

class AnalyticsSdkTest : public Holder, public testing_support::EngineFixture {
protected:
  // Repeated calls write the same remote.json, so a later call replaces the content behind a path
  // returned earlier.
  std::filesystem::path Source(const std::string& text) {
    const auto path = temp.Path() / "remote.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  AnalyticsSdk::Options WithAddress(std::string address) {
    AnalyticsSdk::Options options;
    options.remoteConfig.address = std::move(address);
    options.remoteConfig.fetchSeconds = 0.5;
    return options;
  }
  // Keeps a copy of the finished task for later checks. The default expiry of 0 asks for a fresh
  // read even after a successful fetch.
  void Fetch(AnalyticsSdk& sdk, double expiry = 0) {
    sdk.GetRemoteConfig().FetchAsync(expiry, [this](const FetchTask& task) { fetches.push_back(task); });
  }
  std::filesystem::path DataFolder() const { return temp.Path() / "data"; }
  void SetUp() override { std::filesystem::create_directories(DataFolder()); }
};

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersTheConfiguredStatusLater) {
  AnalyticsSdk::Options options;
  options.dependencyStatus = DependencyStatus::UnavailableUpdating;
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), options);
  sdk.CheckAndFixDependenciesAsync([this](DependencyStatus s) { statuses.push_back(s); });
  EXPECT_TRUE(statuses.empty());
  RunFrames(6);
  EXPECT_EQ(statuses, (std::vector<DependencyStatus>{DependencyStatus::UnavailableUpdating}));
}

TEST_F(AnalyticsSdkTest, FetchedValuesAreReadOnlyOnceActivated) {
  const auto source = Source(R"({"GameConfig":"{\"LevelDisplayBanner\":4}","Number":3,"Object":{"a":1}})");
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), WithAddress(source.string()));
  Fetch(sdk);
  // At 1/60 s a frame the 0.5 s fetch is due at frame 30: 29 frames give 0.483 s and must answer
  // nothing.
  RunFrames(29);
  EXPECT_TRUE(fetches.empty());
  RunFrames(1);
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_TRUE(fetches[0].IsCompleted);
  EXPECT_FALSE(fetches[0].IsFaulted);
  EXPECT_FALSE(sdk.GetRemoteConfig().GetValue("GameConfig"));
  sdk.GetRemoteConfig().ActivateAsync();
  EXPECT_FALSE(sdk.GetRemoteConfig().GetValue("GameConfig")) << "activation is asynchronous too";
  RunFrames(1);
  // A JSON string comes back without its quotes and escapes, while numbers and objects come back
  // as JSON text.
  EXPECT_EQ(sdk.GetRemoteConfig().GetValue("GameConfig"), R"({"LevelDisplayBanner":4})");
  EXPECT_EQ(sdk.GetRemoteConfig().GetValue("Number"), "3");
  EXPECT_EQ(sdk.GetRemoteConfig().GetValue("Object"), R"({"a":1})");
  EXPECT_FALSE(sdk.GetRemoteConfig().GetValue("Missing"));
}

TEST_F(AnalyticsSdkTest, EveryKindOfBadSourceFaultsWithoutNamingTheAddress) {
  const std::string secretHost = "https://config.secret-host.example/values";
  struct Case {
    std::string address;
    bool failFetch;
  };
  const Case cases[] = {
      {"", false},
      {Source(R"({"GameConfig":"{}"})").string(), true},
      {secretHost, false},
      {(temp.Path() / "no-such-file.json").string(), false},
      {"file://" + Source("[1, 2]").string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    fetches.clear();
    engine::LogCapture log(engine.Logger());
    auto options = WithAddress(c.address);
    options.remoteConfig.failFetch = c.failFetch;
    AnalyticsSdk sdk(engine, DataFolder(), options);
    Fetch(sdk);
    for (int i = 0; i < 30; ++i) {
      RunFrames(1);
      sdk.Run(engine::FramePhase::Routines, engine);  // this SDK is not one of the engine's systems
    }
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_TRUE(fetches[0].IsFaulted);
    EXPECT_TRUE(fetches[0].IsCompleted);
    EXPECT_FALSE(fetches[0].Exception.empty());
    // Searching for an empty text succeeds at position 0 of any message, so the check would fail
    // without this guard.
    if (!c.address.empty()) {
      EXPECT_EQ(fetches[0].Exception.find(c.address), std::string::npos);
    }
    for (const auto& line : log.Entries()) EXPECT_EQ(line.text.find("secret-host"), std::string::npos);
  }
}

TEST_F(AnalyticsSdkTest, AFileAddressIsFetched) {
  const auto source = Source(R"({"k":"v"})");
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), WithAddress("file://" + source.string()));
  Fetch(sdk);
  RunFrames(30);
  sdk.GetRemoteConfig().ActivateAsync();
  RunFrames(1);
  EXPECT_EQ(sdk.GetRemoteConfig().GetValue("k"), "v");
}

TEST_F(AnalyticsSdkTest, ActivatedValuesAreStillActiveAtTheNextStart) {
  const auto source = Source(R"({"GameConfig":"{\"LevelDisplayAdsFull\":9}"})");
  {
    // The first start has its own engine; leaving this scope destroys it before the second start
    // opens the same data folder.
    tests::ScratchEngine first;
    auto& sdk =
        first.engine.AddSystem<AnalyticsSdk>(first.engine, DataFolder(), WithAddress(source.string()));
    sdk.GetRemoteConfig().FetchAsync(0, [&sdk](const FetchTask&) { sdk.GetRemoteConfig().ActivateAsync(); });
    // 40 frames are 0.67 s: the 0.5 s fetch ends at frame 30, leaving ten for the activation asked
    // for in its callback.
    first.RunFrames(40);
  }
  auto options = WithAddress("");  // this start cannot fetch
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), options);
  // No frame has run on this engine, so the value must already have been read from the store while
  // the SDK was set up.
  EXPECT_EQ(sdk.GetRemoteConfig().GetValue("GameConfig"), R"({"LevelDisplayAdsFull":9})");
}

TEST_F(AnalyticsSdkTest, ADamagedStoreStartsEmptyWithAWarning) {
  std::ofstream(DataFolder() / RemoteConfig::kStoreFileName, std::ios::binary) << "{not json";
  engine::LogCapture log(engine.Logger());
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), AnalyticsSdk::Options{});
  EXPECT_TRUE(sdk.GetRemoteConfig().ActiveValues().empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "RemoteConfig: the stored configuration could not be read; starting without it"));
}

TEST_F(AnalyticsSdkTest, CachedValuesAreReusedWithinTheExpiry) {
  const auto source = Source(R"({"k":"first"})");
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), WithAddress(source.string()));
  Fetch(sdk);
  RunFrames(30);
  Source(R"({"k":"second"})");
  // The first fetch is about half a second old, well within 3600 s, so this one is answered from
  // the cache: its callback runs without a fault, but the success count stays at 1.
  Fetch(sdk, 3600);
  RunFrames(30);
  EXPECT_EQ(sdk.GetRemoteConfig().SuccessfulFetchCount(), 1);
  Fetch(sdk, 0);
  RunFrames(30);
  EXPECT_EQ(sdk.GetRemoteConfig().SuccessfulFetchCount(), 2);
  ASSERT_EQ(fetches.size(), 3u);
  for (const auto& f : fetches) EXPECT_FALSE(f.IsFaulted);
  sdk.GetRemoteConfig().ActivateAsync();
  RunFrames(1);
  EXPECT_EQ(sdk.GetRemoteConfig().GetValue("k"), "second");
}

TEST_F(AnalyticsSdkTest, EventsAndUserPropertiesAreAppendedInOrder) {
  auto& sdk = engine.AddSystem<AnalyticsSdk>(engine, DataFolder(), AnalyticsSdk::Options{});
  sdk.LogEvent("Start Level", {{"Level", 7}});
  // Keys out of alphabetical order show that parameters keep the caller's order; 1 << 40 is
  // 1099511627776, which a 32-bit integer could not hold.
  sdk.LogEvent("mixed", {{"z", "text"}, {"a", 2.5}, {"m", int64_t{1} << 40}});
  sdk.LogEvent("bare");
  sdk.SetUserProperty("favourite", "racer");
  const auto lines = tests::ReadJsonLines(sdk.EventsFile());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "Start Level");
  EXPECT_EQ(lines[0]["parameters"].dump(), R"({"Level":7})");
  EXPECT_EQ(lines[1]["parameters"].dump(), R"({"z":"text","a":2.5,"m":1099511627776})");
  EXPECT_TRUE(lines[2]["parameters"].empty());
  EXPECT_EQ(lines[3]["user_property"], "favourite");
  EXPECT_EQ(lines[3]["value"], "racer");
}

TEST_F(AnalyticsSdkTest, OptionsComeFromTheSettings) {
  engine::Log log;
  // The file path does not exist and the lookup function answers nothing, so these values can come
  // only from the list of assignments.
  engine::Settings settings(
      log, "/nonexistent/settings.json",
      {"remote_config_url=file:///tmp/x.json", "remote_config_fail=true", "remote_config_fetch_seconds=2",
       "analytics_dependency_seconds=0.25", "analytics_dependency_status=unavailablemissing"},
      [](const std::string&) { return std::nullopt; });
  const auto options = AnalyticsSdk::Options::FromSettings(settings, log);
  EXPECT_EQ(options.remoteConfig.address, "file:///tmp/x.json");
  EXPECT_TRUE(options.remoteConfig.failFetch);
  EXPECT_DOUBLE_EQ(options.remoteConfig.fetchSeconds, 2.0);
  EXPECT_DOUBLE_EQ(options.dependencySeconds, 0.25);
  EXPECT_EQ(options.dependencyStatus, DependencyStatus::UnavailableMissing);
}

TEST(DependencyStatusTest, NamesReadBack) {
  // Relies on the enumerators running from 0 without gaps and on UnavailableOther being the last;
  // one added after it would not be covered.
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
    const auto status = static_cast<DependencyStatus>(i);
    EXPECT_EQ(ParseDependencyStatus(DependencyStatusName(status)), status);
  }
  EXPECT_FALSE(ParseDependencyStatus("Availablex"));
}

}  // namespace
}  // namespace sdk
