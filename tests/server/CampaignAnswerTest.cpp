/*
 * Starts a local server per test, puts campaigns straight into its store and then asks for them
 * over HTTP, so what is judged is the answer a client receives. The two helpers build a campaign
 * and the media that belong to it, and AddCampaign takes both together. The tests cover the exact
 * text of the answer, the filter by app and platform, the empty result, the media addresses and
 * the refusal of bad queries.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/LocalServices.h"

namespace {

using server::Campaign;
using server::Medium;
using testing_support::LocalServices;

constexpr const char* kAppId = "5f0e1d2c3b4a59687766ab01";
constexpr const char* kOtherApp = "0123456789abcdef01234567";

// Media names are derived from the id, so campaigns with different ids never share a medium:
// "camp1" gives camp1_icon.png and camp1_land.mp4. The app and platform fields keep their
// defaults, which the first test relies on to get the campaign back.
Campaign TwoElementCampaign(const std::string& id, std::int64_t time) {
  Campaign campaign;
  campaign.id = id;
  campaign.pknId = "com.maker." + id;
  campaign.targetUrl = "https://play.google.com/store/apps/details?id=com.maker." + id;
  campaign.time = time;
  campaign.arrImages = {{"1", id + "_icon.png", "", "", ""}, {"7", id + "_land.mp4", "", "", ""}};
  return campaign;
}

// Must be called after the elements are final, since names and bytes are copied from them. Only
// type "1" is labelled as a picture; any other code is labelled video/mp4. The bytes contain the
// name, so a test can tell which medium was served.
std::vector<Medium> MediaOf(const Campaign& campaign) {
  std::vector<Medium> media;
  for (const auto& element : campaign.arrImages) {
    media.push_back(
        {element.name, element.type == "1" ? "image/png" : "video/mp4", "bytes of " + element.name});
  }
  return media;
}

// Compares the body as text because parsing into nlohmann::json sorts the keys and would hide a
// change of their order.
TEST(CampaignAnswer, ListsEachCampaignWithItsKeysInTheGamesOrder) {
  LocalServices services;
  const Campaign campaign = TwoElementCampaign("camp1", 1766620800123);
  services.Store().AddCampaign(campaign, MediaOf(campaign));

  const auto res = services.Client()->Get(std::string("/api/camp/get?appId=") + kAppId + "&os=1");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  // The element addresses begin with the running server's own base URL, so the expected text has
  // to be put together at run time.
  const std::string media = services.BaseUrl() + "/media/";
  const std::string link = "https://play.google.com/store/apps/details?id=com.maker.camp1";
  EXPECT_EQ(res->body, R"({"code":200,"result":[{"id":"camp1","pknId":"com.maker.camp1","targetUrl":")" +
                           link + R"(","arrImages":[{"type":"1","url":")" + media +
                           R"(camp1_icon.png","name":"camp1_icon.png",)"
                           R"("targetUrl":")" +
                           link + R"(","id":"camp1"},{"type":"7","url":")" + media +
                           R"(camp1_land.mp4","name":"camp1_land.mp4","targetUrl":")" + link +
                           R"(","id":"camp1"}],"time":1766620800123}]})");
}

TEST(CampaignAnswer, OffersCampaignsOnlyToTheirAppAndPlatform) {
  LocalServices services;
  const auto add = [&](const std::string& id, const std::string& appId, int osMask) {
    Campaign campaign = TwoElementCampaign(id, 1);
    campaign.appId = appId;
    campaign.osMask = osMask;
    services.Store().AddCampaign(campaign, MediaOf(campaign));
  };
  add("everyone", "", server::kOsAll);
  add("ours-android", kAppId, server::kOsAndroid);
  add("ours-other", kAppId, server::kOsOther);
  add("theirs", kOtherApp, server::kOsAll);

  struct Case {
    const char* appId;
    const char* os;
    std::vector<std::string> ids;
  };
  // With kAppId and os 1, "ours-other" drops out by platform and "theirs" by app, which leaves two
  // ids. The last app id belongs to no campaign and still gets "everyone".
  const Case cases[] = {
      {kAppId, "1", {"everyone", "ours-android"}},
      {kAppId, "2", {"everyone", "ours-other"}},
      {kOtherApp, "2", {"everyone", "theirs"}},
      {"ffffffffffffffffffffffff", "1", {"everyone"}},
  };
  for (const Case& c : cases) {
    const auto res = services.Client()->Get(std::string("/api/camp/get?appId=") + c.appId + "&os=" + c.os);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    std::vector<std::string> ids;
    const auto answer = nlohmann::json::parse(res->body);
    for (const auto& campaign : answer["result"]) ids.push_back(campaign["id"]);
    EXPECT_EQ(ids, c.ids) << c.appId << " os " << c.os;
  }
}

TEST(CampaignAnswer, NoCampaignsIsAnEmptyResultNotAMissingOne) {
  LocalServices services;
  const auto res = services.Client()->Get(std::string("/api/camp/get?appId=") + kAppId + "&os=2");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, R"({"code":200,"result":[]})");
}

TEST(CampaignAnswer, ServesEachMediumsBytesUnderItsName) {
  LocalServices services;
  Campaign campaign = TwoElementCampaign("camp1", 1);
  std::vector<Medium> media = MediaOf(campaign);
  // The explicit length of 11 keeps the two zero bytes and the 0xff after them; built from the
  // bare literal, the string would end after 8 bytes. It shows that media survive storage and HTTP
  // as raw bytes.
  media[0].bytes = std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  services.Store().AddCampaign(campaign, media);

  const auto icon = services.Client()->Get("/media/camp1_icon.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(icon->body, media[0].bytes);
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
  const auto video = services.Client()->Get("/media/camp1_land.mp4");
  ASSERT_TRUE(video);
  EXPECT_EQ(video->body, "bytes of camp1_land.mp4");
  EXPECT_EQ(video->get_header_value("Content-Type"), "video/mp4");

  // %2F encodes a slash and %2E a dot, so two of these names try to climb out of the media
  // address, and the last one is empty. Any 4xx status will do, but a 5xx fails the test.
  for (const char* path : {"/media/unknown.png", "/media/..%2Fservices.db", "/media/%2E%2E", "/media/"}) {
    const auto res = services.Client()->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_GE(res->status, 400) << path;
    EXPECT_LT(res->status, 500) << path;
  }
}

TEST(CampaignAnswer, AbsurdQueriesAreRefusedWithALogLine) {
  LocalServices services;
  const Campaign campaign = TwoElementCampaign("camp1", 1);
  services.Store().AddCampaign(campaign, MediaOf(campaign));
  const std::string ok = std::string("appId=") + kAppId;
  struct Case {
    std::string query;
    int status;
  };
  // The value 01 is refused although it equals 1 as a number. The two long ids show two separate
  // limits: with 6000 letters the request is still read and the id rejected, with 9000 the address
  // itself is too long.
  const Case cases[] = {
      {"", 400},
      {ok, 400},      // no os
      {"os=1", 400},  // no appId
      {ok + "&os=3", 400},
      {ok + "&os=01", 400},
      {ok + "&os=", 400},
      {"appId=5F0E1D2C3B4A59687766AB01&os=1", 400},  // upper case is not an id
      {"appId=5f0e1d2c3b4a59687766ab&os=1", 400},    // too short
      {"appId=" + std::string(6000, 'a') + "&os=1", 400},
      {"appId=" + std::string(9000, 'a') + "&os=1", 414},
  };
  for (const Case& c : cases) {
    const auto res = services.Client()->Get("/api/camp/get?" + c.query);
    ASSERT_TRUE(res) << c.query.substr(0, 60);
    EXPECT_EQ(res->status, c.status) << c.query.substr(0, 60);
  }
  EXPECT_TRUE(services.Log().WaitFor("refused GET /api/camp/get 400: appId is not an application id"));
  // The app's id is a setting and never reaches the log.
  for (const auto& line : services.Log().Lines())
    EXPECT_EQ(line.text.find(kAppId), std::string::npos) << line.text;
}

}  // namespace
