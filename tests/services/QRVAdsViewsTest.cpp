// The cross-promotion views on a manual clock: the icon's start routine, the full-screen picture
// and the video with its countdown, the click report on the return to the app.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>
#include <string>
#include <vector>

#include "content/PromoViews.h"
#include "engine/core/Engine.h"
#include "engine/net/WebOptions.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "engine/video/VideoPlayer.h"
#include "src/services/QRVAdsController.h"
#include "src/services/QRVAdsIcon.h"
#include "src/services/QRVInterstitialAds.h"
#include "src/services/QRVVideoAds.h"
#include "server/ServicesCli.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestMedia.h"
#include "tests/support/TestPlatform.h"

namespace {

using engine::LogCapture;

struct Data {
  engine::tests::TempFolder folder;   // the game's private data folder
  engine::tests::TempFolder media;    // the campaign's media, as the service's maker has them
  engine::tests::TempFolder service;  // the service's store
  // Outlives the game, whose open connections would otherwise hold the server's stop.
  std::optional<testing_support::LocalServices> services;
};

constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.example.other";

void WritePng(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {r, g, b});
  stbi_write_png(path.string().c_str(), w, h, 3, rgb.data(), w * 3);
}

struct Medium {
  std::string type;
  std::string name;
};

// A game with the web layer and the campaign provider, against a real local campaign service
// holding one campaign of the given media. Frames run on the manual clock while the network works
// in real time.
class QRVAdsViewsTest : public Data, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    WritePng(media.Path() / "icon.png", 20, 20, 250, 20, 20);
    WritePng(media.Path() / "full.png", 90, 160, 20, 20, 250);
    WritePng(media.Path() / "wide.png", 160, 90, 20, 250, 20);
    testing_support::WriteBytes(media.Path() / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    ASSERT_TRUE(testing_support::MakeColourVideo(media.Path() / "clip.mp4", {"red", "lime", "blue"}, 54, 96))
        << "needs the ffmpeg tool";
  }

  // Serves a campaign of these media and starts the game's provider against it; returns once
  // every medium is cached.
  QRVAdsController& Provider(const std::vector<Medium>& elements, const std::string& link = kStoreLink) {
    nlohmann::ordered_json campaign = {{"id", "camp-1"}, {"pknId", "com.example.other"}, {"targetUrl", link},
                                       {"time", 1}, {"arrImages", nlohmann::ordered_json::array()}};
    for (const Medium& m : elements)
      campaign["arrImages"].push_back({{"type", m.type}, {"name", "c1_" + m.name}, {"file", m.name}});
    const auto file = media.Path() / "campaign.json";
    std::ofstream(file) << campaign.dump();
    std::ostringstream out, err;
    EXPECT_EQ(server::ServicesCli::Run({"add-campaign", file.string(), "--media", media.Path().string(), "--data",
                                        service.Path().string()},
                                       out, err),
              0)
        << err.str();
    services.emplace(service.Path());

    engine::PlatformConfig config;
    config.dataDir = folder.Path();
    config.assetsDir = FREEZELINE_ASSETS_DIR;
    // The answer is forced, so the machine's own network never decides a test.
    config.settingOverrides = {"campaign_host=" + services->BaseUrl(), "offline=false"};
    platform = &engine.AddSystem<engine::PlatformServices>(engine.Logger(), config);
    engine.AddSystem<engine::WebRequests>(engine, engine::WebOptions::FromSettings(platform->GetSettings()),
                                          &platform->Reachability());
    RegisterPromoViewTemplates(engine);
    auto& provider = engine.CreateGameObject("QRVAdsController").AddComponent<QRVAdsController>();
    const bool cached = WaitForNetwork([&] {
      for (const Medium& m : elements)
        if (!std::filesystem::exists(folder.Path() / ("c1_" + m.name))) return false;
      return true;
    });
    EXPECT_TRUE(cached) << "the campaign's media were not downloaded";
    return provider;
  }

  /// Runs frames until pred holds, a millisecond of real time between them, ten seconds at most.
  template <typename Pred>
  bool WaitForNetwork(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      RunFrames(1);
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Status reports of one act the service has stored, once the ones in flight have arrived.
  int Reports(int act) {
    for (int i = 0; i < 50; ++i) {  // 50 frames and more than 50 ms for requests in flight
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int n = 0;
    for (const auto& report : services->Store().StatusReports())
      if (report.act == act && report.campId == "camp-1") ++n;
    return n;
  }

  QRVAdsIcon& Icon() {
    engine::Canvas& canvas = engine::Canvas::Create(engine, "Canvas");
    BuildPromoIcon(canvas.transform());
    return *engine.FindObjectOfType<QRVAdsIcon>();
  }

  const engine::Prefab& Template(const std::string& path) { return *engine.Prefabs().Find(path); }

  void LeaveAndComeBack() {
    engine.QueueApplicationPause(true);
    RunFrames(1);
    engine.QueueApplicationPause(false);
    RunFrames(1);
  }

  engine::PlatformServices* platform = nullptr;
};

// The icon picks its element 0.1 s of game time after its screen starts.
TEST_F(QRVAdsViewsTest, TheIconShowsTheCachedPictureAndReportsItsDisplayOnce) {
  Provider({{"1", "icon.png"}});
  QRVAdsIcon& icon = Icon();
  engine::GameObject& shown = icon.adsImage->transform().parent()->gameObject();
  RunFrames(5);  // 0.083 s
  EXPECT_FALSE(shown.activeSelf());
  RunFrames(2);
  EXPECT_TRUE(shown.activeSelf());
  const auto& texture = icon.adsImage->texture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 20);
  EXPECT_EQ(texture->pixels()[0], 250);
  EXPECT_EQ(Reports(1), 1);
  const auto reports = services->Store().StatusReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().type, 1);
}

// Without a showable icon the icon hides, says why in one line, and reports nothing.
class QRVAdsIconHiddenTest : public QRVAdsViewsTest,
                             public ::testing::WithParamInterface<std::tuple<Medium, const char*, engine::LogLevel>> {};

TEST_P(QRVAdsIconHiddenTest, TheIconHidesAndSaysWhy) {
  const auto& [medium, line, level] = GetParam();
  LogCapture log(engine.Logger());
  Provider({medium});
  QRVAdsIcon& icon = Icon();
  RunFrames(10);
  EXPECT_FALSE(icon.adsImage->transform().parent()->gameObject().activeSelf());
  bool found = false;
  for (const auto& entry : log.Entries()) found = found || (entry.level == level && entry.text.rfind(line, 0) == 0);
  EXPECT_TRUE(found) << line;
  EXPECT_EQ(Reports(1), 0);
}

std::string CaseName(const ::testing::TestParamInfo<QRVAdsIconHiddenTest::ParamType>& info) {
  return std::get<0>(info.param).type == "1" ? "IconNotAPicture" : "NoIconInTheCampaign";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QRVAdsIconHiddenTest,
    ::testing::Values(
        // No type "1" element in the campaign.
        std::make_tuple(Medium{"4", "full.png"}, "(rewardElements.Count == 0)", engine::LogLevel::Info),
        // The icon's file is not a picture.
        std::make_tuple(Medium{"1", "broken.png"}, "cross-promotion: picture ", engine::LogLevel::Warning)),
    CaseName);

TEST_F(QRVAdsViewsTest, OfflineTheIconStaysHiddenAndNothingIsReported) {
  Provider({{"1", "icon.png"}});
  platform->Reachability().Force(true);
  QRVAdsIcon& icon = Icon();
  RunFrames(30);
  EXPECT_FALSE(icon.adsImage->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(icon.canShowAds);
  EXPECT_EQ(icon.adsData.name, "c1_icon.png") << "the element is picked before the network is asked";
  EXPECT_EQ(Reports(1), 0);
}

// A tap opens the store page; leaving the app and coming back twice reports the click once.
TEST_F(QRVAdsViewsTest, ATapThenTwoReturnsToTheAppGiveOneClickReport) {
  QRVAdsController& provider = Provider({{"1", "icon.png"}, {"4", "full.png"}});
  QRVAdsIcon& icon = Icon();
  RunFrames(10);
  const AdsElement full = provider.GetAdsElementWithType("4").at(0);
  QRVInterstitialAds* picture = QRVInterstitialAds::Spawn(engine, Template("Ads/QRVInterstitialAdsVertical"), full);
  QRVVideoAds* video = QRVVideoAds::Spawn(engine, Template("Ads/QRVVideoAdsVertical"), full, {}, {});
  RunFrames(1);
  struct Case {
    std::string view;
    std::function<void()> tap;
  };
  const Case cases[] = {{"icon", [&] { icon.OnClickAds(); }},
                        {"picture", [&] { picture->OnClickAds(); }},
                        {"video", [&] { video->OnClickAds(); }}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    c.tap();
    EXPECT_EQ(platform->GetLinks().LastOpened(), kStoreLink);
    EXPECT_EQ(Reports(2), expected) << "nothing before the player comes back";
    LeaveAndComeBack();
    LeaveAndComeBack();
    EXPECT_EQ(Reports(2), ++expected);
  }
}

TEST_F(QRVAdsViewsTest, ALinkOfAnotherSchemeIsNeverOpened) {
  Provider({{"1", "icon.png"}}, "javascript:alert(1)");
  QRVAdsIcon& icon = Icon();
  RunFrames(10);
  icon.OnClickAds();
  EXPECT_TRUE(platform->GetLinks().LastOpened().empty());
}

TEST_F(QRVAdsViewsTest, ThePictureViewFreezesTheGameShowsTheCachedPictureAndClosingSetsTimeScaleOne) {
  QRVAdsController& provider = Provider({{"5", "wide.png"}});
  struct Case {
    std::string prefab;
    AdsElement element;
    int width;  // of the picture on show; 0: the template's own is left
  };
  AdsElement gone = provider.GetAdsElementWithType("5").at(0);
  gone.type = "4";
  gone.name = "gone.png";
  const Case cases[] = {{"Ads/QRVInterstitialAdsLandscape", provider.GetAdsElementWithType("5").at(0), 160},
                        {"Ads/QRVInterstitialAdsVertical", gone, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    engine.Time().timeScale = 0.5;  // the race's slow-motion close-up
    QRVInterstitialAds* view = QRVInterstitialAds::Spawn(engine, Template(c.prefab), c.element);
    ASSERT_TRUE(view);
    RunFrames(1);
    EXPECT_EQ(engine.Time().timeScale, 0.0);
    const auto& texture = view->adsImage->texture;
    if (c.width > 0) {
      ASSERT_TRUE(texture);
      EXPECT_EQ(texture->width(), c.width);
      EXPECT_EQ(texture->pixels()[1], 250);
    } else {
      EXPECT_FALSE(texture) << "a missing file leaves the picture as the template has it";
    }
    view->OnClickClose();
    EXPECT_EQ(engine.Time().timeScale, 1.0);
    RunFrames(1);
    EXPECT_TRUE(engine.FindObjectsOfType<QRVInterstitialAds>().empty());
  }
}

// The provider's own show operation puts the sideways picture on the landscape template.
TEST_F(QRVAdsViewsTest, ShowInterstitialOpensTheCampaignsPictureAndReportsItsDisplay) {
  QRVAdsController& provider = Provider({{"5", "wide.png"}});
  provider.verticalInterstitialAdsTemplate = &Template("Ads/QRVInterstitialAdsVertical");
  provider.landscapeInterstitialAdsTemplate = &Template("Ads/QRVInterstitialAdsLandscape");
  provider.spawnInterstitial = [](engine::Engine& e, const engine::Prefab& view, const AdsElement& element) {
    QRVInterstitialAds::Spawn(e, view, element);
  };
  provider.ShowInterstitial();
  RunFrames(1);
  auto views = engine.FindObjectsOfType<QRVInterstitialAds>();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->adsData.name, "c1_wide.png");
  EXPECT_EQ(views[0]->adsImage->texture->width(), 160);
  EXPECT_EQ(Reports(1), 1);
}

// The video view on a manual real-time clock: the countdown, the buttons at its end, the reward
// on close, and pictures that move on with real time while the game stands still.
TEST_F(QRVAdsViewsTest, TheVideoCountsDownSevenRealSecondsThenShowsItsButtonsAndPaysOnClose) {
  QRVAdsController& provider = Provider({{"6", "clip.mp4"}});
  struct Case {
    std::string what;
    AdsElement element;
    bool plays;
  };
  AdsElement missing = provider.GetAdsElementWithType("6").at(0);
  missing.name = "missing.mp4";
  AdsElement damaged = missing;
  damaged.name = "notes.mp4";
  const std::string text = "not a video at all\n";
  testing_support::WriteBytes(folder.Path() / damaged.name, std::vector<uint8_t>(text.begin(), text.end()));
  const Case cases[] = {{"cached video", provider.GetAdsElementWithType("6").at(0), true},
                        {"missing file", missing, false},
                        {"a text file named .mp4", damaged, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int rewarded = 0, closed = 0;
    QRVVideoAds* view = QRVVideoAds::Spawn(engine, Template("Ads/QRVVideoAdsVertical"), c.element,
                                           [&] { ++rewarded; }, [&] { ++closed; });
    ASSERT_TRUE(view);
    RunFrames(1);
    EXPECT_EQ(engine.Time().timeScale, 0.0);
    EXPECT_EQ(view->countDownText->text, "7");
    EXPECT_FLOAT_EQ(view->countDownCircle->fillAmount, 1.0f);
    EXPECT_FALSE(view->closeBtn->activeSelf());
    EXPECT_FALSE(view->installBtn->activeSelf());
    engine::VideoPlayer& player = *view->videoPlayer;
    RunFrames(1);
    EXPECT_EQ(player.isPlaying(), c.plays);
    EXPECT_EQ(player.error().empty(), c.what != "a text file named .mp4") << player.error();
    RunFrames(29);  // 0.5 s after the view started
    const std::vector<uint8_t> early = player.targetTexture->pixels();
    RunFrames(90);  // 2 s
    if (c.plays) {
      EXPECT_EQ(player.frame(), 20);
      EXPECT_NE(player.targetTexture->pixels(), early) << "the picture at 2 s is not the one at 0.5 s";
      EXPECT_EQ(player.targetTexture->width(), 54);
    }
    EXPECT_EQ(view->countDownText->text, "5");
    RunFrames(60 * 4);  // 6 s
    EXPECT_EQ(view->countDownText->text, "1");
    EXPECT_NEAR(view->countDownCircle->fillAmount, 1.0f / 7.0f, 1e-6);
    EXPECT_FALSE(view->closeBtn->activeSelf());
    RunFrames(60);  // 7 s
    EXPECT_TRUE(view->closeBtn->activeSelf());
    EXPECT_TRUE(view->installBtn->activeSelf());
    EXPECT_FALSE(view->countDownCircle->gameObject().activeSelf());
    view->OnClickClose();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(engine.Time().timeScale, 1.0);
    RunFrames(1);
    EXPECT_TRUE(engine.FindObjectsOfType<QRVVideoAds>().empty());
  }
}

TEST_F(QRVAdsViewsTest, AVideoClosedBeforeItsEndCallsThePlainClose) {
  QRVAdsController& provider = Provider({{"7", "clip.mp4"}});
  int rewarded = 0, closed = 0;
  QRVVideoAds* view = QRVVideoAds::Spawn(engine, Template("Ads/QRVVideoAdsLandscape"),
                                         provider.GetAdsElementWithType("7").at(0), [&] { ++rewarded; },
                                         [&] { ++closed; });
  RunFrames(60 * 3);
  view->OnClickClose();
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(closed, 1);
}

}  // namespace
