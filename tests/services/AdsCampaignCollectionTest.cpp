/*
 * Checks three pieces of the campaign data code: the JSON form and back, the test for a new
 * campaign against a cached collection, and the code for a platform name. The JSON is compared as
 * whole text, so key order and left-out keys count as much as the values. No engine or network is
 * needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/services/AdsCampaignCollection.h"
#include "src/services/AdsCampaignStatus.h"

namespace {

AdsCampaign Campaign(std::string id, int64_t time) {
  AdsCampaign campaign;
  campaign.id = std::move(id);
  campaign.time = time;
  return campaign;
}

TEST(AdsCampaignCollectionTest, TheJsonFormKeepsItsKeysInTheirOrder) {
  AdsCampaignCollection collection;
  collection.code = 200;
  // The time is past the 32-bit range, so the comparison also shows that a 64-bit value survives
  // the trip through JSON.
  AdsCampaign campaign = Campaign("c1", 1766620800123);
  campaign.pknId = "pkn";
  campaign.targetUrl = "https://store.example/c1";
  campaign.arrImages.push_back({"4", "https://cdn.example/a.png", "a.png", "", ""});
  collection.result = std::vector<AdsCampaign>{campaign};
  const std::string text =
      R"({"code":200,"result":[{"id":"c1","pknId":"pkn","targetUrl":"https://store.example/c1",)"
      R"("arrImages":[{"type":"4","url":"https://cdn.example/a.png","name":"a.png","targetUrl":"","id":""}],)"
      R"("time":1766620800123}]})";
  EXPECT_EQ(collection.ToJson(), text);
  EXPECT_EQ(AdsCampaignCollection::FromJson(text).ToJson(), text);
  // Without a result the key is left out, and reading such a text gives no result.
  EXPECT_EQ(AdsCampaignCollection{}.ToJson(), R"({"code":0})");
  EXPECT_FALSE(AdsCampaignCollection::FromJson(R"({"code":3})").result.has_value());
  EXPECT_FALSE(AdsCampaignCollection::FromJson(R"({"code":3,"result":null})").result.has_value());
}

TEST(AdsCampaignCollectionTest, ACampaignIsNewUnlessTheCacheHoldsItsIdWithItsTime) {
  AdsCampaignCollection cached;
  EXPECT_TRUE(cached.IsCampaignNew(Campaign("c1", 5))) << "no result in the cache";
  cached.result = std::vector<AdsCampaign>{Campaign("c1", 5), Campaign("c2", 9)};
  struct Case {
    AdsCampaign fetched;
    bool isNew;
  };
  // Id and time must match in the same entry: c2 with time 5 is new, although the cache holds c2
  // with 9 and c1 with 5.
  const std::vector<Case> cases = {
      {Campaign("c1", 5), false}, {Campaign("c2", 9), false}, {Campaign("c1", 6), true},
      {Campaign("c3", 5), true},  {Campaign("c2", 5), true},
  };
  for (const Case& c : cases) EXPECT_EQ(cached.IsCampaignNew(c.fetched), c.isNew) << c.fetched.id << " " << c.fetched.time;
}

TEST(AdsCampaignStatusTest, TheOsCodeIsOneOnAndroidAndTwoElsewhere) {
  // The whole name is compared without regard to case, so android-x86 gives 2 and not 1.
  const std::vector<std::pair<std::string, int>> cases = {
      {"android", 1}, {"Android", 1}, {"ANDROID", 1}, {"linux", 2}, {"ios", 2}, {"", 2}, {"android-x86", 2}};
  for (const auto& [platform, code] : cases) EXPECT_EQ(AdsCampaignStatus::OsCode(platform), code) << platform;
}

}  // namespace
