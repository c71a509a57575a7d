#include "src/race/AutoPlayerPanel.h"

#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace {

using Press = AutoPlayerPanel::Press;

/// The panel chooser over the ad front and fast SDK stand-ins (adverts show for 2 s).
class AutoPlayerPanelTest : public services_tests::ServicesFixture {
protected:
  /// Frames until the chooser presses something (asked every frame), or -1 after limit frames.
  int FramesUntilPress(bool wantVideo, Press& press, int limit) {
    return FramesUntil(
        [&] {
          press = panel.Next(engine, wantVideo);
          return press != Press::nothing;
        },
        limit);
  }

  AutoPlayerPanel panel;
};

TEST_F(AutoPlayerPanelTest, NothingIsPressedThroughAnAdvertOnScreen) {
  struct Case {
    bool wantVideo;
    Press expected;
  };
  for (const Case c : {Case{true, Press::video}, Case{false, Press::plain}}) {
    SCOPED_TRACE(c.wantVideo);
    if (!mediationSdk) BootAds();
    WaitForInterstitial();
    WaitForRewardedVideo();
    panel.Reset();
    ads->ShowInterstitial();
    RunFrames(1);
    ASSERT_TRUE(mediationSdk->IsShowing());
    Press press = Press::nothing;
    const int frames = FramesUntilPress(c.wantVideo, press, 600);
    EXPECT_EQ(press, c.expected);
    EXPECT_FALSE(mediationSdk->IsShowing());
    EXPECT_NEAR(frames, kShowSeconds * 60, 2);
  }
}

TEST_F(AutoPlayerPanelTest, WithoutAVideoTheWaitEndsOnThePlainButton) {
  BootAds(FastAds(sdk::AdFill::Never()));
  Press press = Press::nothing;
  const int frames = FramesUntilPress(true, press, 60 * 30);
  EXPECT_EQ(press, Press::plain);
  EXPECT_NEAR(frames, AutoPlayerPanel::kVideoWaitSeconds * 60, 2);
}

TEST_F(AutoPlayerPanelTest, AVideoThatLeavesThePanelUpIsGivenUpForThePlainButton) {
  BootAds([] {
    auto options = FastAds();
    options.userCompletesVideo = false;
    return options;
  }());
  WaitForRewardedVideo();
  Press press = panel.Next(engine, true);
  ASSERT_EQ(press, Press::video);
  ads->ShowVideoReward("x2Candy", [] {});
  // The video plays, earns nothing and closes; the panel is still up.
  const int frames = FramesUntilPress(true, press, 60 * 30);
  EXPECT_EQ(press, Press::plain);
  EXPECT_NEAR(frames, (kShowSeconds + AutoPlayerPanel::kAnswerSeconds) * 60, 3);
  // A video is ready again by now, but the player does not try it a second time.
  WaitForRewardedVideo();
  press = Press::nothing;
  FramesUntilPress(true, press, 60 * 30);
  EXPECT_EQ(press, Press::plain);
}

}  // namespace
