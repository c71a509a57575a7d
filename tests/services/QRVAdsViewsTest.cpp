// The cross-promotion views on a manual clock: the icon's start routine, the full-screen picture
// and the video with its countdown, the click report on the return to the app.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <functional>
#include <string>
#include <vector>

#include "content/PromoViews.h"
#include "engine/core/Engine.h"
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
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestMedia.h"
#include "tests/support/TestPlatform.h"

namespace {

using engine::LogCapture;

struct Data {
  engine::tests::TempFolder folder;
};

constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.example.other";

void WritePng(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {r, g, b});
  stbi_write_png(path.string().c_str(), w, h, 3, rgb.data(), w * 3);
}

class QRVAdsViewsTest : public Data, public testing_support::EngineFixture {
protected:
  void SetUp() override {
    engine::PlatformConfig config;
    config.dataDir = folder.Path();
    config.assetsDir = FREEZELINE_ASSETS_DIR;
    // The answer is forced either way, so the machine's own network never decides a test.
    config.settingOverrides.push_back(offline ? "offline=true" : "offline=false");
    platform = &engine.AddSystem<engine::PlatformServices>(engine.Logger(), config);
    RegisterPromoViewTemplates(engine);
  }

  // The provider with one campaign of the given elements; offline through the setting.
  QRVAdsController& Provider(std::vector<AdsElement> elements) {
    auto& provider = engine.CreateGameObject("QRVAdsController").AddComponent<QRVAdsController>();
    provider.appKey = "0123456789abcdef01234567";
    AdsCampaign campaign;
    campaign.id = "camp-1";
    campaign.targetUrl = kStoreLink;
    campaign.arrImages = std::move(elements);
    provider.campaigns.push_back(std::move(campaign));
    RunFrames(1);  // its Start registers the instance
    return provider;
  }

  static AdsElement Element(const std::string& type, const std::string& name) {
    AdsElement e;
    e.type = type;
    e.name = name;
    e.url = "http://127.0.0.1:1/" + name;
    return e;
  }

  // Status reports the provider was asked to send with this act.
  static int Reports(const LogCapture& log, int act) {
    int n = 0;
    for (const auto& entry : log.Entries())
      if (entry.text.find("QRVAdsController: status report camp-1 act " + std::to_string(act)) == 0) ++n;
    return n;
  }

  QRVAdsIcon& Icon() {
    engine::Canvas& canvas = engine::Canvas::Create(engine, "Canvas");
    BuildPromoIcon(canvas.transform());
    return *engine.FindObjectOfType<QRVAdsIcon>();
  }

  void LeaveAndComeBack() {
    engine.QueueApplicationPause(true);
    RunFrames(1);
    engine.QueueApplicationPause(false);
    RunFrames(1);
  }

  engine::PlatformServices* platform = nullptr;
  bool offline = false;
};

class QRVAdsViewsOfflineTest : public QRVAdsViewsTest {
protected:
  QRVAdsViewsOfflineTest() { offline = true; }
};

TEST_F(QRVAdsViewsTest, TheIconShowsACachedPictureOnlineAndHidesOtherwise) {
  struct Case {
    std::string what;
    std::vector<AdsElement> elements;
    bool shown;
    int displayReports;
    std::string logLine;
  };
  WritePng(folder.Path() / "icon.png", 20, 20, 250, 20, 20);
  testing_support::WriteBytes(folder.Path() / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  const Case cases[] = {
      {"cached icon, online", {Element("1", "icon.png")}, true, 1, ""},
      {"no icon element", {Element("4", "icon.png")}, false, 0, "(rewardElements.Count == 0)"},
      {"icon not cached", {Element("1", "missing.png")}, false, 0, "(rewardElements.Count == 0)"},
      {"damaged picture", {Element("1", "broken.png")}, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto* old : engine.FindObjectsOfType<QRVAdsController>()) engine.Destroy(&old->gameObject());
    for (auto* old : engine.FindObjectsOfType<engine::Canvas>()) engine.Destroy(&old->gameObject());
    RunFrames(1);
    LogCapture log(engine.Logger());
    Provider(c.elements);
    QRVAdsIcon& icon = Icon();
    engine::GameObject& shown = icon.adsImage->transform().parent()->gameObject();
    RunFrames(5);  // 0.083 s: the routine still waits its 0.1 s of game time
    EXPECT_EQ(Reports(log, 1), 0);
    RunFrames(2);
    EXPECT_EQ(shown.activeSelf(), c.shown);
    EXPECT_EQ(Reports(log, 1), c.displayReports);
    if (!c.logLine.empty()) {
      EXPECT_TRUE(log.Has(engine::LogLevel::Info, c.logLine));
    }
    if (c.shown) {
      const auto& texture = icon.adsImage->texture;
      ASSERT_TRUE(texture);
      EXPECT_EQ(texture->width(), 20);
      EXPECT_EQ(texture->pixels()[0], 250);
    }
    if (c.what == "damaged picture") {
      EXPECT_TRUE(log.Contains("broken.png not shown (not a PNG or JPEG picture)"));
    }
  }
}

TEST_F(QRVAdsViewsOfflineTest, OfflineTheIconStaysHiddenAndNothingIsReported) {
  WritePng(folder.Path() / "icon.png", 20, 20, 250, 20, 20);
  LogCapture log(engine.Logger());
  Provider({Element("1", "icon.png")});
  QRVAdsIcon& icon = Icon();
  RunFrames(30);
  EXPECT_FALSE(icon.adsImage->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(icon.canShowAds);
  EXPECT_EQ(icon.adsData.name, "icon.png") << "the element is picked before the network is asked";
  EXPECT_EQ(Reports(log, 1), 0);
}

// A tap opens the store page; leaving the app and coming back twice reports the click once.
TEST_F(QRVAdsViewsTest, ATapThenTwoReturnsToTheAppGiveOneClickReport) {
  WritePng(folder.Path() / "icon.png", 20, 20, 250, 20, 20);
  WritePng(folder.Path() / "full.png", 90, 160, 20, 20, 250);
  LogCapture log(engine.Logger());
  QRVAdsController& provider = Provider({Element("1", "icon.png"), Element("4", "full.png")});
  struct Case {
    std::string view;
    std::function<void()> tap;
  };
  QRVAdsIcon& icon = Icon();
  RunFrames(10);
  const AdsElement full = provider.GetAdsElementWithType("4").at(0);
  QRVInterstitialAds* picture =
      QRVInterstitialAds::Spawn(engine, *engine.Prefabs().Find("Ads/QRVInterstitialAdsVertical"), full);
  QRVVideoAds* video = QRVVideoAds::Spawn(engine, *engine.Prefabs().Find("Ads/QRVVideoAdsVertical"), full, {}, {});
  RunFrames(1);
  const Case cases[] = {{"icon", [&] { icon.OnClickAds(); }},
                        {"picture", [&] { picture->OnClickAds(); }},
                        {"video", [&] { video->OnClickAds(); }}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    platform->GetLinks();
    c.tap();
    EXPECT_EQ(platform->GetLinks().LastOpened(), kStoreLink);
    EXPECT_EQ(Reports(log, 2), expected) << "nothing before the player comes back";
    LeaveAndComeBack();
    LeaveAndComeBack();
    EXPECT_EQ(Reports(log, 2), ++expected);
  }
}

TEST_F(QRVAdsViewsTest, ALinkOfAnotherSchemeIsNeverOpened) {
  WritePng(folder.Path() / "icon.png", 20, 20, 250, 20, 20);
  QRVAdsController& provider = Provider({Element("1", "icon.png")});
  provider.campaigns[0].targetUrl = "javascript:alert(1)";
  QRVAdsIcon& icon = Icon();
  RunFrames(10);
  LogCapture log(engine.Logger());
  icon.OnClickAds();
  EXPECT_TRUE(platform->GetLinks().LastOpened().empty());
  EXPECT_FALSE(log.Entries().empty());
}

TEST_F(QRVAdsViewsTest, ThePictureViewFreezesTheGameShowsTheCachedPictureAndClosingSetsTimeScaleOne) {
  WritePng(folder.Path() / "wide.png", 160, 90, 20, 250, 20);
  QRVAdsController& provider = Provider({Element("5", "wide.png"), Element("4", "gone.png")});
  struct Case {
    std::string prefab;
    AdsElement element;
    int width;  // of the picture on show; 2: the template's own
  };
  AdsElement gone = Element("4", "gone.png");
  gone.id = "camp-1";
  const Case cases[] = {{"Ads/QRVInterstitialAdsLandscape", provider.GetAdsElementWithType("5").at(0), 160},
                        {"Ads/QRVInterstitialAdsVertical", gone, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    engine.Time().timeScale = 0.5;  // the race's slow-motion close-up
    QRVInterstitialAds* view = QRVInterstitialAds::Spawn(engine, *engine.Prefabs().Find(c.prefab), c.element);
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

}  // namespace

namespace {

// The video view on a manual real-time clock: the countdown, the buttons at its end, the reward
// on close, and pictures that move on with real time while the game stands still.
TEST_F(QRVAdsViewsTest, TheVideoCountsDownSevenRealSecondsThenShowsItsButtonsAndPaysOnClose) {
  ASSERT_TRUE(testing_support::MakeColourVideo(folder.Path() / "clip.mp4", {"red", "lime", "blue"}, 54, 96));
  QRVAdsController& provider = Provider({Element("6", "clip.mp4")});
  struct Case {
    std::string what;
    AdsElement element;
    bool plays;
  };
  AdsElement missing = Element("6", "missing.mp4");
  missing.id = "camp-1";
  const Case cases[] = {{"cached video", provider.GetAdsElementWithType("6").at(0), true},
                        {"missing file", missing, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int rewarded = 0, closed = 0;
    QRVVideoAds* view = QRVVideoAds::Spawn(engine, *engine.Prefabs().Find("Ads/QRVVideoAdsVertical"), c.element,
                                           [&] { ++rewarded; }, [&] { ++closed; });
    ASSERT_TRUE(view);
    RunFrames(1);
    EXPECT_EQ(engine.Time().timeScale, 0.0);
    EXPECT_EQ(view->countDownText->text, "7");
    EXPECT_FLOAT_EQ(view->countDownCircle->fillAmount, 1.0f);
    EXPECT_FALSE(view->closeBtn->activeSelf());
    EXPECT_FALSE(view->installBtn->activeSelf());
    engine::VideoPlayer& player = *view->videoPlayer;
    EXPECT_EQ(player.isPlaying(), c.plays);
    RunFrames(30);  // 0.5 s after the view started
    const std::vector<uint8_t> early = view->videoPlayer->targetTexture->pixels();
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
  Provider({});
  int rewarded = 0, closed = 0;
  QRVVideoAds* view = QRVVideoAds::Spawn(engine, *engine.Prefabs().Find("Ads/QRVVideoAdsLandscape"),
                                         Element("7", "none.mp4"), [&] { ++rewarded; }, [&] { ++closed; });
  RunFrames(60 * 3);
  view->OnClickClose();
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(closed, 1);
}

}  // namespace
