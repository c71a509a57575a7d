/*
 * Runs APIController in an engine against a local HTTP server and checks both what it logs and how
 * many posts arrive. LevelTracking leaves the post to a coroutine, so the tests run frames until
 * no coroutine is left and only then look at the log and the counter. The singleton pointer is
 * shared by the whole process, which is why the test with several engines clears it between
 * starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/services/APIController.h"
#include "src/services/URL.h"
#include "tests/services/CampaignFixture.h"

namespace {

using engine::LogLevel;

class APIControllerTest : public services_tests::CampaignFixture {
protected:
  APIController& StartApi(std::vector<std::string> settings) {
    Boot(std::move(settings));
    auto& api = engine.CreateGameObject("Api").AddComponent<APIController>();
    RunFrames(1);
    return api;
  }
  // Frames advance the coroutines while the one-millisecond sleep gives the network real time to
  // answer. After ten seconds the loop gives up without failing, so callers must check the result
  // themselves.
  void WaitForPosts(APIController& api) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (api.RunningCoroutineCount() > 0 && std::chrono::steady_clock::now() < end) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Raised on the server's threads and read on the test's, hence atomic.
  std::atomic<int> posts{0};
};

TEST(URLTest, TheFourAddressesAreTheHostAndTheirPaths) {
  const URL url("https://events.example");
  EXPECT_EQ(url.ScreenURL, "https://events.example/api/user/trackscreen");
  EXPECT_EQ(url.LevelURL, "https://events.example/api/user/event");
  EXPECT_EQ(url.LogEvent, "https://events.example/api/user/log");
  EXPECT_EQ(url.OpenAppURL, "https://events.example/api/user/trackads");
}

TEST_F(APIControllerTest, EachOutcomeOfAPostIsLoggedAndTheGameGoesOn) {
  // The prefix is part of the configured host, so a host ending in /ok posts its level event to
  // /ok/api/user/event.
  server.Server().Post("/ok/api/user/event", [this](const httplib::Request&, httplib::Response&) { ++posts; });
  server.Server().Post("/fail/api/user/event", [this](const httplib::Request&, httplib::Response& res) {
    ++posts;
    res.status = 500;
  });
  server.Start();
  struct Case {
    const char* what;
    std::vector<std::string> settings;
    LogLevel level;
    std::string line;
    int posts;
  };
  const std::vector<Case> cases = {
      {"accepted", {"event_api_host=" + server.Url("/ok")}, LogLevel::Info, "Form upload complete!", 1},
      {"server error", {"event_api_host=" + server.Url("/fail")}, LogLevel::Warning, "Error : HTTP 500", 1},
      {"offline", {"event_api_host=" + server.Url("/ok"), "offline=true"}, LogLevel::Warning,
       "Error : the game is offline", 0},
      {"plain http to another machine", {"event_api_host=http://events.example"}, LogLevel::Warning,
       "Error : plain http is sent only to this machine; use https", 0},
  };
  for (const Case& c : cases) {
    // Each case is a new start of the game on its own engine.
    engine::ManualClock caseClock;
    engine::Engine caseEngine(caseClock, 1);
    engine::PlatformConfig config;
    config.dataDir = data.Path();
    config.assetsDir = FREEZELINE_ASSETS_DIR;
    config.settingOverrides = c.settings;
    auto& platform = caseEngine.AddSystem<engine::PlatformServices>(caseEngine.Logger(), config);
    caseEngine.AddSystem<engine::WebRequests>(caseEngine, engine::WebOptions{}, &platform.Reachability());
    // A copy that finds another one registered removes its own object, so the earlier case's
    // pointer must go before this one is added.
    APIController::instance = nullptr;
    auto& api = caseEngine.CreateGameObject("Api").AddComponent<APIController>();
    engine::LogCapture log(caseEngine.Logger());
    // One counter serves both routes and all cases; the offline case must leave it at 0 although
    // its host has a working route.
    posts = 0;
    caseClock.Advance(1.0 / 60);
    caseEngine.Frame();
    api.LevelTracking("Level_12", "lose");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (api.RunningCoroutineCount() > 0 && std::chrono::steady_clock::now() < end) {
      caseClock.Advance(1.0 / 60);
      caseEngine.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Has(c.level, c.line)) << c.what;
    EXPECT_EQ(posts.load(), c.posts) << c.what;
  }
}

TEST_F(APIControllerTest, WithoutAHostEventsAreDroppedAndThatIsSaidOnce) {
  auto& api = StartApi({});
  engine::LogCapture log(engine.Logger());
  api.LevelTracking("Level_1", "win");
  api.LevelTracking("Level_2", "lose");
  WaitForPosts(api);
  int lines = 0;
  // Each comparison adds 0 or 1, so two dropped events must still sum to 1.
  for (const auto& entry : log.Entries()) lines += entry.text == "APIController: no event_api_host set; level events are not sent";
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(api.RunningCoroutineCount(), 0);
}

TEST_F(APIControllerTest, ASecondCopyRemovesItsOwnObject) {
  auto& first = StartApi({});
  auto& second = engine.CreateGameObject("Api again").AddComponent<APIController>();
  // The copy is destroyed during the next frames, so it is watched through a Ref, which then tests
  // false; the plain reference may not be used after that.
  engine::Ref<engine::GameObject> secondObject(second.gameObject());
  RunFrames(2);
  EXPECT_EQ(APIController::Instance(), &first);
  EXPECT_FALSE(secondObject);
}

}  // namespace
