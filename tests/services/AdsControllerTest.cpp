/*
 * Tests the ad front, AdsController, on top of an ad SDK whose calls are counted, together with
 * the progress record it updates. A shown interstitial normally raises CountShowFull, and the
 * third one puts an unowned character into AdsChar as an offer; -1 there means no offer. The front
 * reaches the fixture's record through gameDataSource, so tests can rewrite it between requests.
 * Ads load over game time, so a test must wait for a load before it asks for a show.
 */
#include "src/services/AdsController.h"

#include <algorithm>

#include "tests/services/ServicesFixture.h"

namespace services_tests {
namespace {

bool Owns(const GameData& record, int index) {
  return std::find(record.UnlockChar.begin(), record.UnlockChar.end(), index) != record.UnlockChar.end();
}

class AdsControllerTest : public ServicesFixture {
protected:
  /// Waits for a loaded interstitial, asks for it and lets the show end.
  void RequestLoadedInterstitial() {
    WaitForInterstitial();
    ads->ShowInterstitial();
  }
  void ExpectOfferOfAnUnownedCharacter() const {
    // Only the range and the lack of ownership are checked, since the tests do not fix which
    // character is picked.
    EXPECT_GE(record.AdsChar, 1);
    EXPECT_LE(record.AdsChar, 13);
    EXPECT_FALSE(Owns(record, record.AdsChar));
  }
};

TEST_F(AdsControllerTest, WithNoInterstitialLoadedNothingIsShownOrCounted) {
  BootAds(FastAds(sdk::AdFill::Never()));
  // Gives a load time to come; with AdFill::Never the requests below still find nothing.
  RunSeconds(2);
  ads->ShowInterstitial();
  ads->ShowInterstitial();
  RunFrames(1);
  EXPECT_EQ(CallCount("ShowInterstitial"), 0);
  EXPECT_EQ(record.CountShowFull, 0);
  EXPECT_EQ(record.AdsChar, -1);
}

TEST_F(AdsControllerTest, TheThirdInterstitialMakesAnOfferThatLaterOnesKeep) {
  record.UnlockChar = {0, 2, 4};
  BootAds();
  RequestLoadedInterstitial();
  EXPECT_EQ(record.CountShowFull, 1);
  EXPECT_EQ(record.AdsChar, -1);
  RequestLoadedInterstitial();
  EXPECT_EQ(record.CountShowFull, 2);
  EXPECT_EQ(record.AdsChar, -1);
  RequestLoadedInterstitial();
  EXPECT_EQ(record.CountShowFull, 3);
  ExpectOfferOfAnUnownedCharacter();
  const int offer = record.AdsChar;
  // The count goes on to 4 and 5 while the offer stays, because its character is still not owned.
  for (int expected : {4, 5}) {
    RequestLoadedInterstitial();
    EXPECT_EQ(record.CountShowFull, expected);
    EXPECT_EQ(record.AdsChar, offer);
  }
  EXPECT_EQ(CallCount("ShowInterstitial"), 5);
}

TEST_F(AdsControllerTest, OneRequestFromAGivenRecord) {
  std::vector<int> everyone;
  for (int i = 0; i < kRosterSize; ++i) everyone.push_back(i);
  struct Case {
    const char* name;
    int count;
    int adsChar;
    std::vector<int> unlock;
    int expectedCount;
    int expectedAdsChar;  // -2: some unowned index 1..13
  };
  // An owned offer is replaced and the count ends at 3, whether it stood at 2 or at 7. With
  // everyone owned there is nobody to offer, so the count stops at 3 instead of reaching 4. The
  // last list lacks only 11 of the indices 0 to 13, which leaves the draw a single outcome.
  const Case cases[] = {
      {"second request, no offer yet", 1, -1, {0}, 2, -1},
      {"offered character bought, count 2", 2, 5, {0, 5}, 3, -2},
      {"offered character bought, count 7", 7, 5, {0, 5}, 3, -2},
      {"unowned offer is kept", 3, 7, {0, 5}, 4, 7},
      {"all owned, third request", 2, -1, everyone, 3, -1},
      {"all owned, later request", 3, -1, everyone, 3, -1},
      {"one left to offer", 2, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}, 3, 11},
  };
  // One boot serves all cases, because each overwrites the three record fields before it asks.
  BootAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.CountShowFull = c.count;
    record.AdsChar = c.adsChar;
    record.UnlockChar = c.unlock;
    RequestLoadedInterstitial();
    EXPECT_EQ(record.CountShowFull, c.expectedCount);
    if (c.expectedAdsChar == -2)
      ExpectOfferOfAnUnownedCharacter();
    else
      EXPECT_EQ(record.AdsChar, c.expectedAdsChar);
  }
}

TEST_F(AdsControllerTest, AfterTheFreeCharacterPaysOutTheNextOfferComesAtTheThirdInterstitial) {
  BootAds();
  record.CountShowFull = 3;
  record.AdsChar = 6;
  // What the home screen does when "FreeCharacterAds" pays out.
  record.AdsChar = -1;
  // Both fields go back together: the next two requests count to 1 and 2 with no offer, and the
  // third makes one.
  record.CountShowFull = 0;
  for (int expected : {1, 2}) {
    RequestLoadedInterstitial();
    EXPECT_EQ(record.CountShowFull, expected);
    EXPECT_EQ(record.AdsChar, -1);
  }
  RequestLoadedInterstitial();
  EXPECT_EQ(record.CountShowFull, 3);
  ExpectOfferOfAnUnownedCharacter();
}

TEST_F(AdsControllerTest, WithoutAProgressRecordTheInterstitialIsShownButNotCounted) {
  BootAds();
  ads->gameDataSource = nullptr;
  WaitForInterstitial();
  engine::LogCapture log(engine.Logger());
  ads->ShowInterstitial();
  EXPECT_EQ(CallCount("ShowInterstitial"), 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "AdsController: no progress record; the interstitial is not counted"));
}

TEST_F(AdsControllerTest, ARewardedVideoThatIsNotReadyIsDroppedSilently) {
  BootAds(FastAds(sdk::AdFill::Never()));
  RunSeconds(2);
  bool earned = false;
  EXPECT_FALSE(ads->IsRewardVideoAdsReady());
  ads->ShowVideoReward("continue", [&] { earned = true; });
  RunSeconds(5);
  EXPECT_FALSE(earned);
  EXPECT_EQ(CallCount("ShowRewardedVideo"), 0);
}

TEST_F(AdsControllerTest, AReadyRewardedVideoPaysTheCallerOnce) {
  BootAds();
  WaitForRewardedVideo();
  EXPECT_TRUE(ads->IsRewardVideoAdsReady());
  // Counters instead of flags, so that a second payment or close would show up.
  int earned = 0;
  int closed = 0;
  ads->ShowVideoReward(
      "x2Reward", [&] { ++earned; }, [&] { ++closed; });
  // Runs one second past the end of the show, when both callbacks are due.
  RunSeconds(kShowSeconds + 1);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdsControllerTest, BannerRequestsReachTheSdk) {
  BootAds(FastAds(sdk::AdFill::Never()));
  RunFrames(1);
  ads->ShowBannerAds();
  ads->HideBanner();
  EXPECT_EQ(CallCount("DisplayBanner"), 1);
  EXPECT_EQ(CallCount("HideBanner"), 1);
}

TEST_F(AdsControllerTest, WithoutTheMediationAdapterEveryRequestIsDropped) {
  auto& front = engine.CreateGameObject("Ads").AddComponent<AdsController>();
  // The record is attached by hand, so the count of 0 below comes from the dropped request and not
  // from a missing record.
  front.gameDataSource = [this] { return &record; };
  RunFrames(1);
  bool earned = false;
  front.ShowInterstitial();
  front.ShowBannerAds();
  front.ShowVideoReward("resetCandy", [&] { earned = true; });
  EXPECT_FALSE(front.IsRewardVideoAdsReady());
  EXPECT_EQ(record.CountShowFull, 0);
  EXPECT_FALSE(earned);
}

TEST_F(AdsControllerTest, ASecondCopyDestroysItsOwnObject) {
  BootAds();
  RunFrames(1);
  engine.CreateGameObject("Second").AddComponent<AdsController>();
  RunFrames(1);
  EXPECT_EQ(AdsController::Instance(), ads);
  EXPECT_EQ(engine.Find("Second"), nullptr);
}

TEST_F(AdsControllerTest, SetUpDataReplacesTheSettingsOrKeepsThemWhenTheTextIsBad) {
  struct Case {
    const char* text;
    bool parses;
    int32_t banner;
  };
  // An unknown key is ignored, while a string in place of a number or an array in place of an
  // object makes the whole text fail.
  const Case cases[] = {
      {"{}", true, 0},        {R"({"LevelDisplayBanner":3,"Unknown":1})", true, 3},
      {"not json", false, 0}, {R"({"LevelDisplayBanner":"3"})", false, 0},
      {"[]", false, 0},
  };
  BootAds();
  PackAsset("GameConfig", "{}");
  auto& analytics = engine.CreateGameObject("Analytics").AddComponent<AnalyticsServiceController>();
  analytics.textAssets = textAssets.get();
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PackAsset("GameConfig", c.text);
    ads->GameConfig = GameConfig{};
    // No text in the table sets this field, so it tells the outcomes apart: a good read replaces
    // all settings and leaves 0, a failed one leaves 42.
    ads->GameConfig.LevelDisplayAdsFull = 42;  // as the scene set it
    engine::LogCapture log(engine.Logger());
    ads->SetUpData();
    if (c.parses) {
      EXPECT_EQ(ads->GameConfig.LevelDisplayBanner, c.banner);
      EXPECT_EQ(ads->GameConfig.LevelDisplayAdsFull, 0);
    } else {
      EXPECT_EQ(ads->GameConfig.LevelDisplayAdsFull, 42);
      EXPECT_TRUE(log.Contains("AdsController: the ad settings could not be read"));
    }
  }
}

}  // namespace
}  // namespace services_tests
