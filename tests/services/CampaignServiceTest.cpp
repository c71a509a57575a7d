/*
 * These tests run the game's campaign controller and its event sender against a real service
 * running inside the test process. SetUp writes media to a temporary folder, loads a campaign from
 * JSON into the service's store, and boots the engine with both hosts pointing at that service.
 * The tests then start providers one after another on the same data folder, so what one start
 * caches is what the next one finds. What happened is read back from three places: the service's
 * log, its store and the game's data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "server/CampaignFile.h"
#include "src/services/APIController.h"
#include "tests/services/CampaignFixture.h"
#include "tests/support/LocalServices.h"

namespace {

using services_tests::kApplicationId;

/// The real freezeline-services, which outlives the game's engine.
struct ServicesHolder {
  // The service is given media from this folder, so the folder is declared first and is therefore
  // destroyed after it.
  engine::tests::TempFolder media;
  testing_support::LocalServices services;
};

// Media bytes of the campaign; the service hands them out unchanged.
const std::vector<std::pair<std::string, std::string>> kMedia = {
    {"fz_icon.png", "icon bytes"},   {"fz_tall.png", "tall picture"}, {"fz_wide.png", "wide picture"},
    {"fz_tall.mp4", "tall video"},   {"fz_wide.mp4", "wide video"}};

// The holder comes before the fixture in the base list, because bases are built in that order and
// destroyed in reverse: the service is up before the fixture and goes down after it.
class CampaignServiceTest : public ServicesHolder, public services_tests::CampaignFixture {
protected:
  void SetUp() override {
    // The media files are written before the campaign is parsed, since the parser is given this
    // folder along with the JSON. Boot comes last because it needs the service's address.
    for (const auto& [name, bytes] : kMedia) std::ofstream(media.Path() / name, std::ios::binary) << bytes;
    AddCampaign(1766620800);
    Boot({"campaign_host=" + services.BaseUrl(), "event_api_host=" + services.BaseUrl() + "/"});
  }

  // Only the time differs between calls; the id and the media stay the same. A second call stands
  // for an edit of the campaign, and the tests rely on one RemoveCampaign("fz-1") emptying the
  // list afterwards.
  void AddCampaign(int64_t time) {
    const std::string json = R"({"id":"fz-1","pknId":"com.example.snow","targetUrl":"https://play.example/snow","time":)" +
                             std::to_string(time) + R"(,"arrImages":[
      {"type":"1","name":"fz_icon.png"},{"type":"4","name":"fz_tall.png"},{"type":"5","name":"fz_wide.png"},
      {"type":"6","name":"fz_tall.mp4"},{"type":"7","name":"fz_wide.mp4"}]})";
    const auto file = server::CampaignFile::Parse(json, media.Path());
    services.Store().AddCampaign(file.campaign, file.media);
  }

  /// The media the service handed out since the last call, in the order it did. The server logs
  /// a request just after its answer has gone, so this waits for the lines of the expected count.
  std::vector<std::string> MediaServed(size_t expected) {
    // The deadline turns a missing request into a failed comparison after five seconds instead of
    // a test that hangs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<std::string> names;
    size_t seen = linesSeen;
    do {
      // Each pass scans again from linesSeen, so the names of the pass before must go or they
      // would be counted twice.
      names.clear();
      const auto lines = services.Log().Lines();
      for (size_t i = linesSeen; i < lines.size(); ++i) {
        const std::string& text = lines[i].text;
        const auto at = text.find("GET /media/");
        // "GET /media/" is 11 characters long, so the name starts at at + 11 and runs to the next
        // space. A line holding "GET /media/fz_icon.png " yields "fz_icon.png".
        if (at != std::string::npos) names.push_back(text.substr(at + 11, text.find(' ', at + 11) - at - 11));
      }
      seen = lines.size();
    } while (names.size() < expected && std::chrono::steady_clock::now() < end);
    // The mark moves only after the last pass, to the size of the snapshot that pass read. A line
    // logged later is left for the next call. With an expected count of 0 the loop runs once and
    // does not wait.
    linesSeen = seen;
    return names;
  }

  size_t linesSeen = 0;
};

TEST_F(CampaignServiceTest, TheGameCachesTheServicesCampaignAndFetchesItAgainOnlyWhenItChanges) {
  auto& first = StartProvider();
  EXPECT_EQ(MediaServed(5), (std::vector<std::string>{"fz_icon.png", "fz_tall.png", "fz_wide.png", "fz_tall.mp4",
                                                     "fz_wide.mp4"}));
  // The bytes are compared as well as the names, so a truncated or swapped file in the cache fails
  // here.
  for (const auto& [name, bytes] : kMedia) {
    std::ifstream in(data.Path() / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << name;
  }
  EXPECT_EQ(first.GetAdsElementWithType("1").at(0).targetUrl, "https://play.example/snow");

  StartProvider();
  EXPECT_TRUE(MediaServed(0).empty()) << "an unchanged campaign is not downloaded again";

  // One of five files goes missing while the campaign's time stays the same, so only the check for
  // cached files can trigger the download.
  std::filesystem::remove(data.Path() / "fz_wide.mp4");
  StartProvider();
  EXPECT_EQ(MediaServed(5).size(), 5u) << "a partly cached campaign is downloaded again, all of it";

  // The time moves by one second and all five files are still cached, so only the changed time can
  // trigger this download.
  AddCampaign(1766620801);
  StartProvider();
  EXPECT_EQ(MediaServed(5).size(), 5u) << "a changed time downloads the campaign again, all of it";

  ASSERT_TRUE(services.Store().RemoveCampaign("fz-1"));
  auto& emptied = StartProvider();
  EXPECT_TRUE(MediaServed(0).empty());
  // A service with no campaigns still gives a list, just an empty one. The two checks keep that
  // apart from having no result at all, and show that the old campaign is no longer offered.
  ASSERT_TRUE(emptied.campaigns.result.has_value());
  EXPECT_TRUE(emptied.campaigns.result->empty());
  EXPECT_TRUE(emptied.GetAdsElementWithType("1").empty());
}

TEST_F(CampaignServiceTest, AStatusReportAndALevelEventArriveWithTheirKeysInOrder) {
  // The same prefab serves both orientations, because the campaign has a tall and a wide picture
  // and the test does not fix which one ShowInterstitial takes.
  engine::Prefab wide{"QRV/Wide", "Wide", [](engine::GameObject&) {}};
  auto& provider = StartProvider([&](QRVAdsController& p) {
    p.landscapeInterstitialAdsTemplate = &wide;
    p.verticalInterstitialAdsTemplate = &wide;
    p.spawnInterstitial = [](engine::Engine&, const engine::Prefab&, const AdsElement&) {};
  });
  provider.ShowInterstitial();
  auto& api = engine.CreateGameObject("Api").AddComponent<APIController>();
  RunFrames(1);
  api.LevelTracking("Level_3", "win");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Both requests travel while frames run, so the loop keeps the engine turning and sleeps a
  // millisecond to give the service time. It stops once each store holds something or ten seconds
  // have passed.
  while ((services.Store().StatusReports().empty() || services.Store().PlayerEvents().empty()) &&
         std::chrono::steady_clock::now() < end) {
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string device = platform->GetDevice().Identifier();
  const auto reports = services.Store().StatusReports();
  ASSERT_EQ(reports.size(), 1u);
  // The type follows the picture that was shown. Any value other than 4 is expected as 5, so a
  // report with some third type fails on the body below.
  const std::string type = reports[0].type == 4 ? "4" : "5";
  // The whole text is compared, which fixes the order of the keys and the form of the values: os
  // is the number 2 here but the string "2" in the event below.
  EXPECT_EQ(reports[0].body, std::string(R"({"appId":")") + kApplicationId + R"(","deviceId":")" + device +
                                 R"(","campId":"fz-1","os":2,"act":1,"type":)" + type + "}");
  const auto events = services.Store().PlayerEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].path, "/api/user/event");
  EXPECT_EQ(events[0].body, std::string(R"({"name":"Level_3","value":"win","appId":")") + kApplicationId +
                                R"(","deviceId":")" + device + R"(","version":")" + platform->GetDevice().AppVersion() +
                                R"(","os":"2","deviceName":")" + platform->GetDevice().Model() +
                                R"(","facebookId":"null","firebaseId":"null","iapType":1})");
}

TEST_F(CampaignServiceTest, OfflineTheCachedMediaAreListedAndOneVideoIsOffered) {
  StartProvider();
  ASSERT_EQ(MediaServed(5).size(), 5u);
  // The count is taken after MediaServed(5) has waited for the late log lines, so a line from the
  // first start cannot be mistaken for offline traffic.
  const size_t linesBefore = services.Log().Lines().size();
  platform->Reachability().Force(true);
  engine::Prefab video{"QRV/Video", "Video", [](engine::GameObject&) {}};
  std::vector<std::string> shown;
  auto& provider = StartProvider([&](QRVAdsController& p) {
    p.landscapeVideoAdsTemplate = &video;
    p.verticalVideoAdsTemplate = &video;
    // The view only notes the element's name and never calls back, so the video is neither
    // rewarded nor closed. The limit of one must therefore count from the showing itself.
    p.spawnVideo = [&](engine::Engine&, const engine::Prefab&, const AdsElement& element, std::function<void()>,
                       std::function<void()>) { shown.push_back(element.name); };
  });
  for (const char* type : {"1", "4", "5", "6", "7"}) EXPECT_EQ(provider.GetAdsElementWithType(type).size(), 1u) << type;
  EXPECT_TRUE(provider.IsVideoRewardAdsReady());
  for (int i = 0; i < 3; ++i) provider.ShowVideoAds([] {}, [] {});
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_FALSE(provider.IsVideoRewardAdsReady());
  // A few frames give a request that was merely queued the chance to go out before the log is
  // counted again.
  RunFrames(5);
  EXPECT_EQ(services.Log().Lines().size(), linesBefore) << "nothing reaches the service while offline";
}

}  // namespace
