/*
 * These tests start the QRVAdsController against a small HTTP server and check what it fetches,
 * caches, shows and reports. The server has a campaign list whose answer each test sets, a media
 * address that records what is downloaded, and an address that collects display reports. A test
 * usually boots, sets the answer and then starts a provider; a second start on the same data
 * folder shows what the cache is worth. Failures are covered too: bad answers, unusable names and
 * addresses, cut downloads, no network and a damaged cache file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "src/services/AdsCampaignCollection.h"
#include "src/state/ObjectStreamString.h"
#include "tests/services/CampaignFixture.h"

namespace {

using engine::LogLevel;
using services_tests::CampaignFixture;
using services_tests::kApplicationId;

// One element of a campaign answer, as the service writes it.
std::string Element(const std::string& type, const std::string& name, const std::string& url) {
  // The element's own targetUrl and id are left empty, so a link or id seen later must come from
  // its campaign. The values are pasted in unescaped and must not contain quotes or backslashes.
  return R"({"type":")" + type + R"(","url":")" + url + R"(","name":")" + name + R"(","targetUrl":"","id":""})";
}

// The server answers on its own threads while the test runs frames, so the handlers take the mutex
// around the members they share with the test.
class QRVAdsControllerTest : public CampaignFixture {
protected:
  void SetUp() override {
    // The handlers are registered before Start, so no request can arrive ahead of them. The engine
    // is not booted here, because the tests differ in host and web options.
    auto& http = server.Server();
    http.Get("/api/camp/get", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      ++listRequests;
      // Just the two expected parameters are kept, in a fixed order, so the comparison does not
      // depend on how the query was arranged.
      lastQuery = "appId=" + req.get_param_value("appId") + "&os=" + req.get_param_value("os");
      res.status = listStatus;
      res.set_content(answer, "application/json");
    });
    http.Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      // The increment returns the new count: 1 for a request that runs alone, 2 when another is
      // still being served. The counter is atomic because it changes outside the lock.
      const int now = ++inFlight;
      {
        // The block releases the lock before the sleep. Held any longer, it would make a second
        // request wait here, and the overlap being looked for could not last.
        std::lock_guard lock(mutex);
        mostInFlight = std::max(mostInFlight, now);
        downloaded.push_back(req.matches[1]);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // long enough for an overlap to show
      --inFlight;
      if (req.matches[1] == "cut.png") {
        // The answer promises 1000 bytes, sends 9 and then gives up, as a connection does that
        // breaks in the middle of a file.
        res.set_content_provider(1000, "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
          if (offset > 0) return false;
          // The 9 counts the byte 0x89 and the eight characters after it. The hex escape ends at
          // the P, which is not a hex digit.
          sink.write("\x89PNG half", 9);
          return true;
        });
        return;
      }
      res.set_content("bytes of " + std::string(req.matches[1]), "application/octet-stream");
    });
    http.Post("/api/camp/update", [this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex);
      reports.push_back(req.body);
    });
    server.Start();
  }

  // The web options are passed in so that one test can set a short timeout and a small size limit;
  // the others take the defaults.
  void BootWithServer(engine::WebOptions web = {}) { Boot({"campaign_host=" + server.Url("/")}, web); }

  std::string Media(const std::string& name) const { return server.Url("/media/" + name); }
  std::string Campaign(const std::string& id, int64_t time, const std::vector<std::string>& elements) const {
    std::string list;
    // The comma goes before each element but the first, so an empty list stays valid JSON.
    for (const auto& e : elements) list += (list.empty() ? "" : ",") + e;
    return R"({"id":")" + id + R"(","pknId":"pkn.)" + id + R"(","targetUrl":"https://store.example/)" + id +
           R"(","arrImages":[)" + list + R"(],"time":)" + std::to_string(time) + "}";
  }
  // This replaces the whole list for later requests, so it has to be called before the start that
  // should see it. The text is put together before the lock is taken, to hold it briefly.
  void Answer(const std::vector<std::string>& campaignsJson) {
    std::string list;
    for (const auto& c : campaignsJson) list += (list.empty() ? "" : ",") + c;
    std::lock_guard lock(mutex);
    answer = R"({"code":200,"result":[)" + list + "]}";
  }
  std::vector<std::string> Downloaded() {
    // The list is copied under the lock, so the caller can compare it while the server goes on.
    std::lock_guard lock(mutex);
    return downloaded;
  }
  void ForgetDownloads() {
    std::lock_guard lock(mutex);
    downloaded.clear();
  }

  // Guards the members below that the handlers touch, apart from inFlight, which is atomic.
  std::mutex mutex;
  std::string answer = R"({"code":200,"result":[]})";
  int listStatus = 200;
  int listRequests = 0;
  std::string lastQuery;
  std::vector<std::string> downloaded;
  std::vector<std::string> reports;
  std::atomic<int> inFlight{0};
  // The highest number of media requests seen at the same moment; 1 means that they never
  // overlapped.
  int mostInFlight = 0;
};

TEST_F(QRVAdsControllerTest, AFreshStartDownloadsEveryElementOneAtATimeInCampaignOrder) {
  BootWithServer();
  // The types in c2 run 7, 5, 9, so a download order sorted by type would differ from the expected
  // one. Type 9 shows that an element is fetched whatever its type.
  Answer({Campaign("c1", 100, {Element("1", "c1_icon.png", Media("c1_icon.png")),
                               Element("4", "c1_tall.png", Media("c1_tall.png"))}),
          Campaign("c2", 200, {Element("7", "c2_wide.mp4", Media("c2_wide.mp4")),
                               Element("5", "c2_wide.png", Media("c2_wide.png")),
                               Element("9", "c2_other.bin", Media("c2_other.bin"))})});
  auto& provider = StartProvider();
  EXPECT_EQ(lastQuery, std::string("appId=") + kApplicationId + "&os=2");
  EXPECT_EQ(Downloaded(), (std::vector<std::string>{"c1_icon.png", "c1_tall.png", "c2_wide.mp4", "c2_wide.png",
                                                    "c2_other.bin"}));
  EXPECT_EQ(mostInFlight, 1);
  std::ifstream icon(data.Path() / "c1_icon.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(icon), {}), "bytes of c1_icon.png");
  // The cache holds the fetched list in the save file's framing.
  std::ifstream cache(CachePath(), std::ios::binary);
  // Reading goes in two steps: ObjectStreamString::Read takes the text out of its framing, then
  // FromJson parses it. A file of bare JSON would fail the first step.
  const auto cached =
      AdsCampaignCollection::FromJson(ObjectStreamString::Read(std::string(std::istreambuf_iterator<char>(cache), {})));
  ASSERT_TRUE(cached.result.has_value());
  ASSERT_EQ(cached.result->size(), 2u);
  EXPECT_EQ((*cached.result)[1].time, 200);
  // Listed for display: the cached media of one type, with their campaign's link and id.
  const auto videos = provider.GetAdsElementWithType("7");
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].name, "c2_wide.mp4");
  // The element was sent with an empty id and link, so both values here were filled in from its
  // campaign.
  EXPECT_EQ(videos[0].id, "c2");
  EXPECT_EQ(videos[0].targetUrl, "https://store.example/c2");
  EXPECT_TRUE(provider.IsInterstitialAdsReady());
}

TEST_F(QRVAdsControllerTest, ASecondStartDownloadsOnlyNewChangedOrIncompleteCampaigns) {
  // The two versions of c1 differ only in their time, 100 against 101, so nothing else can explain
  // a new download.
  const std::string c1v1 = Campaign("c1", 100, {Element("1", "a.png", Media("a.png")), Element("4", "b.png", Media("b.png"))});
  const std::string c1v2 = Campaign("c1", 101, {Element("1", "a.png", Media("a.png")), Element("4", "b.png", Media("b.png"))});
  const std::string c2 = Campaign("c2", 7, {Element("6", "c.mp4", Media("c.mp4"))});
  struct Case {
    const char* what;
    std::vector<std::string> second;
    bool removeB;  // only part of c1's media are cached at the second start
    std::vector<std::string> downloads;
    size_t campaignsAfter;
  };
  // A campaign is fetched whole or not at all: with only b.png missing, a.png is downloaded again
  // as well. An unchanged c1 beside a new c2 costs only c.mp4.
  const std::vector<Case> cases = {
      {"unchanged", {c1v1}, false, {}, 1},
      {"changed time", {c1v2}, false, {"a.png", "b.png"}, 1},
      {"partly cached", {c1v1}, true, {"a.png", "b.png"}, 1},
      {"a new campaign beside an unchanged one", {c1v1, c2}, false, {"c.mp4"}, 2},
      {"empty result", {}, false, {}, 0},
  };
  BootWithServer();
  for (const Case& c : cases) {
    std::filesystem::remove_all(data.Path() / "x");
    // Media and campaign cache are deleted for each case. Otherwise the first start would find c1
    // complete and the check for two downloads would fail.
    for (const char* name : {"a.png", "b.png", "c.mp4", "ads_inhouse_data.dat"}) std::filesystem::remove(data.Path() / name);
    Answer({c1v1});
    StartProvider();
    ASSERT_EQ(Downloaded().size(), 2u) << c.what;
    // The downloads of the first start are dropped, so the list below holds those of the second
    // start alone.
    ForgetDownloads();
    if (c.removeB) std::filesystem::remove(data.Path() / "b.png");
    Answer(c.second);
    auto& provider = StartProvider();
    EXPECT_EQ(Downloaded(), c.downloads) << c.what;
    ForgetDownloads();
    // In the empty case the result must be present with size 0: the service said that there are no
    // campaigns, and this replaces the cached one.
    ASSERT_TRUE(provider.campaigns.result.has_value()) << c.what;
    EXPECT_EQ(provider.campaigns.result->size(), c.campaignsAfter) << c.what;
    // The cache file holds what the service answered, even when that is no campaign at all.
    std::ifstream cache(CachePath(), std::ios::binary);
    const auto cached =
        AdsCampaignCollection::FromJson(ObjectStreamString::Read(std::string(std::istreambuf_iterator<char>(cache), {})));
    ASSERT_TRUE(cached.result.has_value()) << c.what;
    EXPECT_EQ(cached.result->size(), c.campaignsAfter) << c.what;
  }
}

TEST_F(QRVAdsControllerTest, BadAnswersLeaveTheCachedCampaignsAndWriteNothing) {
  // The timeout of 0.3 s keeps the stalled case short. The limit of 4096 bytes lies below the 5000
  // bytes of padding in the oversized case, while a normal campaign list still fits.
  engine::WebOptions web;
  web.timeoutSeconds = 0.3;
  web.maxBodyBytes = 4096;
  BootWithServer(web);
  Answer({Campaign("c1", 1, {Element("5", "wide.png", Media("wide.png"))})});
  StartProvider();
  ASSERT_TRUE(Cached("wide.png"));
  // The folder is recorded after one good start, so every bad answer can be compared with the same
  // healthy state.
  const auto before = FilesInData();
  // This address is used only by the stalled case, which is expected to end through the client's
  // timeout.
  server.Server().Get("/stall/api/camp/get", [this](const httplib::Request&, httplib::Response&) { server.Hold(); });
  struct Case {
    const char* what;
    std::string answer;
    int status;
    std::string host;  // empty: the test server
    std::string logged;
  };
  // An answer without a result field is valid JSON and has no expected log text, but it must leave
  // the cache alone like the others. This differs from an empty list, which does replace it.
  const std::vector<Case> cases = {
      {"server error", "{}", 500, "", "HTTP 500"},
      {"not JSON", "{\"code\":200,\"result\":[", 200, "", "QRVAdsController: campaign list is not valid JSON"},
      {"wrong types", R"({"code":200,"result":[{"id":7}]})", 200, "", "QRVAdsController: campaign list is malformed"},
      {"result not a list", R"({"code":200,"result":{"id":"c9"}})", 200, "", "QRVAdsController: campaign list is malformed"},
      {"too large", "{\"code\":200,\"pad\":\"" + std::string(5000, 'p') + "\"}", 200, "", "the answer is larger than 4096 bytes"},
      {"stalled", "", 200, server.Url("/stall"), "Timeout was reached"},
      {"server down", "", 200, "http://127.0.0.1:1", "Couldn't connect to server"},
      {"no result", R"({"code":404})", 200, "", ""},
  };
  for (const Case& c : cases) {
    {
      // The lock is released at the end of this block, before the provider starts. The list
      // handler needs the same mutex, so holding it during the start would block the answer.
      std::lock_guard lock(mutex);
      answer = c.answer;
      listStatus = c.status;
    }
    engine::LogCapture log(engine.Logger());
    // The address is changed in the setup callback, because it has to be in place before the
    // controller asks for its list.
    auto& provider = StartProvider([&](QRVAdsController& p) {
      if (!c.host.empty()) p.GET_ADS_LIST_URL = c.host + "/api/camp/get";
    });
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    // The campaign from the good start is still loaded and its picture still listed, so a failed
    // refresh takes nothing away.
    ASSERT_TRUE(provider.campaigns.result.has_value()) << c.what;
    ASSERT_EQ(provider.campaigns.result->size(), 1u) << c.what;
    EXPECT_EQ(provider.GetAdsElementWithType("5").size(), 1u) << c.what;
    // Comparing all the names also catches a leftover partial file that the controller itself
    // would never list.
    EXPECT_EQ(FilesInData(), before) << c.what;
  }
}

TEST_F(QRVAdsControllerTest, UnsafeNamesLinksAndCutDownloadsNeverLeaveAFile) {
  BootWithServer();
  const auto before = FilesInData();
  // The JSON is written by hand because Campaign() always sets an ordinary link. The raw string
  // has the delimiter x because the text contains a closing bracket followed by a quote, which
  // would end a plain one early.
  Answer({R"x({"id":"bad","pknId":"","targetUrl":"javascript:alert(1)","time":1,"arrImages":[)x" +
          Element("1", "/evil.png", Media("evil.png")) + "," + Element("1", "..", Media("dots")) + "," +
          Element("1", "../evil.png", Media("evil.png")) + "," + Element("1", "sub/evil.png", Media("evil.png")) + "," +
          Element("1", "", Media("empty")) + "," + Element("1", "file.png", "file:///etc/passwd") + "," +
          Element("1", "script.png", "javascript:alert(1)") + "," + Element("1", "ftp.png", "ftp://127.0.0.1/x") + "," +
          Element("1", "remote.png", "http://example.com/remote.png") + "," + Element("1", "cut.png", Media("cut.png")) +
          "," + Element("1", "good.png", Media("good.png")) + "]}"});
  engine::LogCapture log(engine.Logger());
  auto& provider = StartProvider();
  // Only the plain names were fetched, and only the whole answer was kept.
  EXPECT_EQ(Downloaded(), (std::vector<std::string>{"cut.png", "good.png"}));
  std::vector<std::string> added;
  for (const auto& name : FilesInData())
    if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
  // cut.png was requested but left nothing behind, not even the nine bytes that did arrive. The
  // cache file is written even though parts of the campaign failed.
  EXPECT_EQ(added, (std::vector<std::string>{"ads_inhouse_data.dat", "good.png"}));
  // The name "../evil.png" would land one level above the data folder, where FilesInData does not
  // look.
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "evil.png"));
  for (const char* name : {"/evil.png", "..", "../evil.png", "sub/evil.png", ""})
    EXPECT_TRUE(log.Contains("QRVAdsController: medium name '" + std::string(name) + "' is not a plain file name")) << name;
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Web: refused a GET request: only http and https addresses are fetched"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Web: refused a GET request: the address is not a valid URL"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Web: refused a GET request: plain http is sent only to this machine; use https"));
  // The campaign is not wholly cached, so it is fetched again at the next start; only good.png shows.
  const auto icons = provider.GetAdsElementWithType("1");
  ASSERT_EQ(icons.size(), 1u);
  // A campaign with missing parts still shows the parts it has; being incomplete affects only
  // whether it is downloaded again.
  EXPECT_EQ(icons[0].name, "good.png");
  // A click on it would open its campaign's link, which the link handler refuses.
  EXPECT_FALSE(platform->GetLinks().OpenURL(icons[0].targetUrl));
}

TEST_F(QRVAdsControllerTest, OfflineTheCacheServesAndOneVideoMayBeOffered) {
  BootWithServer();
  Answer({Campaign("c1", 1, {Element("6", "tall.mp4", Media("tall.mp4")), Element("4", "tall.png", Media("tall.png"))})});
  StartProvider();
  ForgetDownloads();
  // The counter keeps running across starts, so the value before going offline is kept for
  // comparison.
  int listRequestsBefore = listRequests;
  platform->Reachability().Force(true);
  int shown = 0, rewarded = 0, closed = 0;
  auto& provider = StartProvider([&](QRVAdsController& p) {
    // The prefab is static because the controller keeps its address and uses it in ShowVideoAds,
    // long after this setup callback has returned.
    static engine::Prefab view{"QRV/Video", "Video", [](engine::GameObject&) {}};
    p.verticalVideoAdsTemplate = &view;
    p.spawnVideo = [&](engine::Engine&, const engine::Prefab&, const AdsElement& element, std::function<void()> onReward,
                       std::function<void()> onClose) {
      ++shown;
      // The campaign also holds a picture, so this makes sure that the video is the one handed to
      // the video view.
      EXPECT_EQ(element.name, "tall.mp4");
      // A view calls one of them when it closes; here it is closed at once with the reward.
      if (onReward) onReward();
      (void)onClose;
    };
  });
  EXPECT_EQ(listRequests, listRequestsBefore);
  EXPECT_TRUE(Downloaded().empty());
  EXPECT_EQ(provider.GetAdsElementWithType("6").size(), 1u);
  EXPECT_EQ(provider.GetAdsElementWithType("4").size(), 1u);
  EXPECT_TRUE(provider.IsVideoRewardAdsReady());
  provider.ShowVideoAds([&] { ++rewarded; }, [&] { ++closed; });
  // The one offline video is used up by being shown, and the reward already paid does not bring it
  // back.
  EXPECT_FALSE(provider.IsVideoRewardAdsReady());
  // A refused call spawns no view and runs neither callback, which is why rewarded stays at 1 and
  // closed at 0 below.
  provider.ShowVideoAds([&] { ++rewarded; }, [&] { ++closed; });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 0);
  // Back online the limit no longer applies.
  platform->Reachability().Force(false);
  EXPECT_TRUE(provider.IsVideoRewardAdsReady());
}

TEST_F(QRVAdsControllerTest, ShowOperationsHandTheElementToItsTemplateAndReportTheDisplay) {
  BootWithServer();
  // Each picture sits in a campaign of its own, so the campId in a report tells which one was
  // shown.
  Answer({Campaign("c4", 1, {Element("4", "tall.png", Media("tall.png"))}),
          Campaign("c5", 2, {Element("5", "wide.png", Media("wide.png"))})});
  engine::Prefab tall{"QRV/Tall", "Tall", [](engine::GameObject&) {}};
  engine::Prefab wide{"QRV/Wide", "Wide", [](engine::GameObject&) {}};
  std::vector<std::pair<std::string, std::string>> spawned;  // (template, element)
  auto& provider = StartProvider([&](QRVAdsController& p) {
    p.verticalInterstitialAdsTemplate = &tall;
    p.landscapeInterstitialAdsTemplate = &wide;
    p.spawnInterstitial = [&](engine::Engine&, const engine::Prefab& view, const AdsElement& element) {
      spawned.emplace_back(view.name, element.name);
    };
  });
  // Twelve calls give both pictures a chance to be chosen. The checks below ask only that each
  // turns up at least once, not for any order or share.
  for (int i = 0; i < 12; ++i) provider.ShowInterstitial();
  ASSERT_EQ(spawned.size(), 12u);
  int talls = 0;
  for (const auto& [view, element] : spawned) {
    // The picture must arrive with the template of its own orientation: tall.png with Tall,
    // wide.png with Wide.
    EXPECT_EQ(view, element == "tall.png" ? "Tall" : "Wide");
    talls += element == "tall.png";
  }
  EXPECT_GT(talls, 0);
  EXPECT_LT(talls, 12);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    // The frame runs before the lock is taken, so the report handler is free to store what this
    // frame sends.
    RunFrames(1);
    std::lock_guard lock(mutex);
    if (reports.size() == 12) break;
  }
  // The lock is held from here to the end, because the checks read the reports directly.
  std::lock_guard lock(mutex);
  ASSERT_EQ(reports.size(), 12u);
  const std::string device = platform->GetDevice().Identifier();
  // The first report is matched with the first view spawned, so the test relies on reports
  // arriving in the order of the displays. The campId and type must both agree with the picture.
  EXPECT_EQ(reports[0], std::string(R"({"appId":")") + kApplicationId + R"(","deviceId":")" + device + R"(","campId":")" +
                            (spawned[0].second == "tall.png" ? "c4" : "c5") + R"(","os":2,"act":1,"type":)" +
                            (spawned[0].second == "tall.png" ? "4" : "5") + "}");
}

TEST_F(QRVAdsControllerTest, WithoutAViewNothingIsShownAndNothingReported) {
  BootWithServer();
  // Only landscape media are offered (types 5 and 7), which fixes the wording of the two warnings
  // expected below.
  Answer({Campaign("c5", 2, {Element("5", "wide.png", Media("wide.png")), Element("7", "wide.mp4", Media("wide.mp4"))})});
  auto& provider = StartProvider();
  engine::LogCapture log(engine.Logger());
  bool called = false;
  provider.ShowInterstitial();
  provider.ShowVideoAds([&] { called = true; }, [&] { called = true; });
  EXPECT_TRUE(log.Has(LogLevel::Warning, "QRVAdsController: no landscape interstitial view; nothing is shown"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "QRVAdsController: no landscape video view; nothing is shown"));
  // Neither callback runs when there is no view: the player gets no reward, and the caller is not
  // told that a video closed. Callers cannot wait for one of the two in this case.
  EXPECT_FALSE(called);
  // No coroutine is left running, so no report is on its way for an ad that nobody saw.
  EXPECT_EQ(provider.RunningCoroutineCount(), 0);
  EXPECT_THROW(provider.LoadInterstitial(), std::logic_error);
  EXPECT_THROW(provider.LoadRewardedVideo(), std::logic_error);
}

TEST_F(QRVAdsControllerTest, TheCacheReadsItsFramingAndADamagedOneIsAnEmptyList) {
  Boot({});  // no host: the cache is all there is
  // The ids differ in length on purpose, so that the framed longer text has bytes left beyond the
  // end of the shorter one.
  const std::string longer = R"({"code":1,"result":[{"id":"old-and-much-longer-campaign-id","pknId":"","targetUrl":"","arrImages":[],"time":5}]})";
  const std::string shorter = R"({"code":2,"result":[{"id":"new","pknId":"","targetUrl":"","arrImages":[],"time":6}]})";
  struct Case {
    const char* what;
    std::string bytes;  // empty: a pipe in the cache's place
    std::string firstId;  // empty: an empty list
  };
  const std::string stale = ObjectStreamString::Write(longer);
  const std::string fresh = ObjectStreamString::Write(shorter);
  // The first case is a file overwritten in place without being shortened: the new frame followed
  // by the tail of the old one. Reading must stop where the new frame ends and find "new". The
  // second case loses the last four bytes of a good frame.
  const std::vector<Case> cases = {
      {"shorter content over a longer one", fresh + stale.substr(fresh.size()), "new"},
      {"cut short", fresh.substr(0, fresh.size() - 4), ""},
      {"not the framing", "{\"code\":1}", ""},
      {"framed text that is not JSON", ObjectStreamString::Write("{\"code\":"), ""},
      {"a pipe", "", ""},
  };
  for (const Case& c : cases) {
    // The file of the case before is removed first. mkfifo fails on a path that already exists.
    std::filesystem::remove(CachePath());
    if (c.bytes.empty()) {
      // Opening a pipe for reading normally blocks until someone writes to it. No one does here,
      // so a controller that simply opened the path would hang; the start must return with an
      // error instead.
      ASSERT_EQ(::mkfifo(CachePath().c_str(), 0600), 0);
    } else {
      std::ofstream(CachePath(), std::ios::binary) << c.bytes;
    }
    engine::LogCapture log(engine.Logger());
    auto& provider = StartProvider();
    if (c.firstId.empty()) {
      // A damaged cache leaves the result without a value, unlike an empty list from the service,
      // which is a value of size 0.
      EXPECT_FALSE(provider.campaigns.result.has_value()) << c.what;
      int errors = 0;
      for (const auto& entry : log.Entries()) errors += entry.level == LogLevel::Error;
      // Exactly one error is expected, so the damage is neither passed over in silence nor
      // reported again by each step of the reading.
      EXPECT_EQ(errors, 1) << c.what;
    } else {
      ASSERT_TRUE(provider.campaigns.result.has_value()) << c.what;
      EXPECT_EQ(provider.campaigns.result->at(0).id, c.firstId) << c.what;
    }
  }
}

}  // namespace
