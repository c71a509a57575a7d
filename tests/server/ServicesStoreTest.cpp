/*
 * Checks that stored data outlive the server that wrote them and can be read by others. Records
 * are written through HTTP or directly, then read back after a restart, from a second process, or
 * from this process while the real binary serves. The remaining tests cover replacing and removing
 * campaigns, and the refusal to start on a port in use or on a store with a newer version number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "tests/support/ChildProcess.h"
#include "tests/support/LocalServices.h"

namespace {

using server::Campaign;
using testing_support::ChildProcess;
using testing_support::LocalServices;

const std::string kLevelEvent =
    R"({"name":"Level_12","value":"lose","appId":"5f0e1d2c3b4a59687766ab01","deviceId":"dev-1",)"
    R"("version":"0.1.0","os":"1","deviceName":"Pixel","facebookId":"null","firebaseId":"null","iapType":1})";
const std::string kStatusReport =
    R"({"appId":"5f0e1d2c3b4a59687766ab01","deviceId":"dev-1","campId":"camp1","os":1,"act":2,"type":4})";
const std::string kCampaignQuery = "/api/camp/get?appId=5f0e1d2c3b4a59687766ab01&os=1";

// The caller chooses the medium's name, so two versions of a campaign can use the same one.
Campaign OneImageCampaign(const std::string& id, std::int64_t time, const std::string& name) {
  Campaign campaign;
  campaign.id = id;
  campaign.targetUrl = "https://example.com/" + id;
  campaign.time = time;
  campaign.arrImages = {{"4", name, "", "", ""}};
  return campaign;
}

// Joins id and time, as in "camp1@2", so one comparison shows both the order of the campaigns and
// which version of each was kept.
std::vector<std::string> Ids(LocalServices& services) {
  std::vector<std::string> ids;
  for (const Campaign& campaign : services.Store().AllCampaigns()) {
    ids.push_back(campaign.id + "@" + std::to_string(campaign.time));
  }
  return ids;
}

TEST(ServicesStore, ARestartKeepsCampaignsMediaReportsAndEvents) {
  LocalServices services;
  services.Store().AddCampaign(OneImageCampaign("camp1", 7, "a.png"), {{"a.png", "image/png", "png bytes"}});
  ASSERT_EQ(services.Client()->Post("/api/user/event", kLevelEvent, "application/json")->status, 200);
  ASSERT_EQ(services.Client()->Post("/api/camp/update", kStatusReport, "application/json")->status, 200);
  const std::string before = services.Client()->Get(kCampaignQuery)->body;
  // The answer contains absolute media addresses, and a restarted server may have another base
  // URL, so the old one is needed to compare the two answers.
  const std::string oldBase = services.BaseUrl();

  // After the stop, the answers below can only come from what was written to the data folder.
  services.Stop();
  services.Start();

  std::string after = services.Client()->Get(kCampaignQuery)->body;
  for (auto at = after.find(services.BaseUrl()); at != std::string::npos;
       at = after.find(services.BaseUrl())) {
    after.replace(at, services.BaseUrl().size(), oldBase);
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(services.Client()->Get("/media/a.png")->body, "png bytes");
  ASSERT_EQ(services.Store().PlayerEvents().size(), 1u);
  EXPECT_EQ(services.Store().PlayerEvents()[0].body, kLevelEvent);
  ASSERT_EQ(services.Store().StatusReports().size(), 1u);
  EXPECT_EQ(services.Store().StatusReports()[0].body, kStatusReport);
}

TEST(ServicesStore, AddingACampaignAgainReplacesItInPlaceAndRemovingDropsOnlyItsOwnMedia) {
  LocalServices services;
  services.Store().AddCampaign(OneImageCampaign("camp1", 1, "a.png"), {{"a.png", "image/png", "a1"}});
  services.Store().AddCampaign(OneImageCampaign("camp2", 1, "b.png"), {{"b.png", "image/png", "b1"}});
  services.Store().AddCampaign(OneImageCampaign("camp1", 2, "a.png"), {{"a.png", "image/png", "a2"}});
  // camp1 was added again after camp2 but keeps the first place, now with time 2. Its medium is
  // replaced under the same name, from a1 to a2.
  EXPECT_EQ(Ids(services), (std::vector<std::string>{"camp1@2", "camp2@1"}));
  EXPECT_EQ(services.Store().FindMedium("a.png")->bytes, "a2");

  EXPECT_TRUE(services.Store().RemoveCampaign("camp1"));
  EXPECT_FALSE(services.Store().RemoveCampaign("camp1"));
  EXPECT_EQ(Ids(services), (std::vector<std::string>{"camp2@1"}));
  EXPECT_FALSE(services.Store().FindMedium("a.png"));
  EXPECT_EQ(services.Store().FindMedium("b.png")->bytes, "b1");
}

TEST(ServicesStore, ASecondProcessSeesWhatTheFirstStored) {
  // This process stores; the real binary lists.
  LocalServices services;
  ASSERT_EQ(services.Client()->Post("/api/user/event", kLevelEvent, "application/json")->status, 200);
  ChildProcess list(
      {FREEZELINE_SERVICES_BINARY, "list-events", "--json", "--data", services.DataDir().string()});
  ASSERT_TRUE(list.Started());
  // With exceptions turned off, broken output gives a discarded value that fails the array check
  // below. Reading to the end before waiting also keeps the child from blocking on a full pipe.
  const auto listed = nlohmann::json::parse(list.ReadAll(), nullptr, false);
  EXPECT_EQ(list.Wait(), 0);
  ASSERT_TRUE(listed.is_array());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["name"], "Level_12");
  EXPECT_EQ(listed[0]["value"], "lose");
  EXPECT_EQ(listed[0]["body"], kLevelEvent);

  // The real binary serves and stores; this process reads the same folder while it runs.
  engine::tests::TempFolder folder;
  // Port 0 lets the system pick a free port, which the test learns from the line the child prints.
  ChildProcess serve({FREEZELINE_SERVICES_BINARY, "serve", "--port", "0", "--data", folder.Path().string()});
  ASSERT_TRUE(serve.Started());
  std::smatch match;
  // Waiting for this line also means the server is listening before the client connects. The
  // string must stay alive because match points into it.
  const std::string line = serve.ReadLine();
  ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"))) << line;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  client.set_read_timeout(5, 0);
  const auto res = client.Post("/api/camp/update", kStatusReport, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // Opened while the child is still serving, so the report must be visible without the server
  // closing its store.
  server::ServicesStore reader(folder.Path());
  ASSERT_EQ(reader.StatusReports().size(), 1u);
  EXPECT_EQ(reader.StatusReports()[0].body, kStatusReport);
  EXPECT_EQ(serve.Terminate(), 0);  // a stop signal ends it cleanly
}

}  // namespace

namespace {

TEST(ServicesStore, ServingOnATakenPortOrANewerStoreFailsWithExitCodeOne) {
  LocalServices services;
  // The running server already holds this port, so the child must give up with exit code 1 instead
  // of waiting.
  ChildProcess taken({FREEZELINE_SERVICES_BINARY, "serve", "--port", std::to_string(services.Port()),
                      "--data", services.DataDir().string()});
  ASSERT_TRUE(taken.Started());
  EXPECT_EQ(taken.Wait(), 1);

  engine::tests::TempFolder folder;
  server::ServicesStore(folder.Path());  // creates the file
  {
    // Opens the file beneath the store to change what the store itself would not. The block closes
    // it again before the next attempt.
    server::Database db(folder.Path() / server::ServicesStore::kFileName);
    // SQLite keeps user_version for the application's own use. The store must refuse 99 in its
    // constructor, which is checked by the exception and not by an exit code.
    db.Execute("PRAGMA user_version = 99");
  }
  EXPECT_THROW(server::ServicesStore{folder.Path()}, server::DatabaseError);
}

}  // namespace
