/*
 * Exercises the candy screen from placing the shape to leaving the scene: the play button, the
 * hold hints, the win and lose panels, and the buttons that collect gems, retry or go home. Calls
 * on the screen reach the candy controller, and the tests read the result from both, from the
 * shared game data and from the active scene index, where 1 is home and 3 is the candy scene.
 * Rewarded-video tests start the ad services after the scene is open and wait for a video before
 * pressing a button.
 */
#include "src/candy/UIGameCandyController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "tests/candy/CandyFixture.h"

namespace candy_tests {
namespace {

using UIGameCandyControllerTest = CandyFixture;

// The play button and the touch area swap places: until play begins only the button is active, so
// a finger on the candy has nothing to press.
TEST_F(UIGameCandyControllerTest, SceneStartPlacesTheShapeOfTheLastRaceAndHidesTheTouchArea) {
  OpenCandy(2);
  ASSERT_TRUE(screen->candy);
  EXPECT_EQ(screen->candy->name(), "Star");
  EXPECT_FALSE(screen->UITap->activeSelf());
  EXPECT_TRUE(screen->BtnPlay->activeSelf());
  Play();
  EXPECT_TRUE(screen->UITap->activeSelf());
  EXPECT_FALSE(screen->BtnPlay->activeSelf());
  EXPECT_TRUE(screen->txtTimer->transform().parent()->gameObject().activeSelf());
}

// A shape number outside the templates does not stop the scene; it is logged and shape 0, the
// circle, is placed instead.
TEST_F(UIGameCandyControllerTest, ShapeOutsideTheTemplatesIsLoggedAndShapeZeroPlaced) {
  engine::LogCapture log(engine.Logger());
  OpenCandy(-999);
  EXPECT_TRUE(log.Contains("is not one of the templates"));
  EXPECT_EQ(screen->candy->name(), "Circle");
}

TEST_F(UIGameCandyControllerTest, FingerShowsTheMovingNeedleWhileDown) {
  OpenCandy(0);
  Play();
  screen->OnPonterDown();
  EXPECT_TRUE(screen->movingNail->activeSelf());
  EXPECT_TRUE(candy->countingTime);
  screen->OnPonterUp();
  EXPECT_FALSE(screen->movingNail->activeSelf());
  EXPECT_FALSE(candy->countingTime);
}

// "Hold to carve" from play until the first hold; "don't hold too long" with the warning of a
// long hold, until the finger lifts; neither once the candy is won or cracked.
TEST_F(UIGameCandyControllerTest, TheRulesShowWhileTheyMatter) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool holdToCarve, doNotHoldTooLong;
  };
  // The steps run in order on one candy, each starting from the state the last one left. The
  // actions capture the fixture and not the screen, so they can be built before OpenCandy has set
  // it. Three quarter-second frames make 0.75 s, past the 0.7 s warning; five more in the last
  // step make 2.0 s, past the 1.8 s limit.
  const Step steps[] = {
      {"ready", [] {}, false, false},
      {"play", [this] { Play(); }, true, false},
      {"finger down", [this] { screen->OnPonterDown(); }, false, false},
      {"held 0.75 s", [this] { RunFrames(3, kExactFrame); }, false, true},
      {"lifted", [this] { screen->OnPonterUp(); }, false, false},
      {"held 0.75 s again", [this] { screen->OnPonterDown(); RunFrames(3, kExactFrame); }, false, true},
      {"cracked", [this] { RunFrames(5, kExactFrame); }, false, false},
  };
  OpenCandy(0);
  engine::Transform* rule = screen->goHoldWarning->transform().Find("DoNotHoldTooLong");
  ASSERT_NE(rule, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // The hints are checked through the hierarchy, because a hint also disappears when a parent is
    // hidden.
    EXPECT_EQ(screen->goHoldToCarve->activeInHierarchy(), step.holdToCarve);
    EXPECT_EQ(rule->gameObject().activeInHierarchy(), step.doNotHoldTooLong);
  }
  EXPECT_EQ(candy->NailState, 3) << "the last hold cracked the candy";

  // Played but never touched: the countdown runs out and the rule goes with the timer.
  OpenCandy(0);
  Play();
  ASSERT_TRUE(screen->goHoldToCarve->activeSelf());
  // The 30 s countdown takes about 120 of these frames, so 200 leaves room and still ends the wait
  // if play never stops.
  FramesUntil([this] { return !candy->isPlaying; }, 200, kExactFrame);
  EXPECT_FALSE(screen->goHoldToCarve->activeSelf());
}

// The panel's delay runs on real time, so it passes even with the time scale at zero. At sixty
// frames a second 1.5 s is 90 frames, and one frame either way is allowed.
TEST_F(UIGameCandyControllerTest, LosePanelComesOneAndAHalfRealSecondsAfterTheCrackEvenWhenTimeStands) {
  OpenCandy(1, kFrame);
  Play(kFrame);
  candy->BreakAll();
  engine.Time().timeScale = 0.0;
  EXPECT_FALSE(screen->UITap->activeSelf());
  const int frames = FramesUntil([this] { return screen->goGameOver->activeSelf(); }, 600);
  EXPECT_GE(frames, 89);
  EXPECT_LE(frames, 91);
}

TEST_F(UIGameCandyControllerTest, WinPanelShowsLevelsHundredGemsAndTheExperienceBar) {
  struct Case {
    int exp;
    float width;
  };
  // The bar is 540 wide when full at 10 points, so 5 points give 5 / 10 x 540 = 270. Even a full
  // bar leaves the stored level at 7 here; the panel shows 8 only as the next one.
  for (const Case c : {Case{0, 0.0f}, Case{5, 270.0f}, Case{10, 540.0f}}) {
    dataController->gameData.Level = 7;
    dataController->gameData.CurrentEXP = c.exp;
    OpenCandy(0, kFrame);
    Play(kFrame);
    candy->OnBreakIndex(static_cast<int>(candy->candyOutScripts.size()) - 1);
    RunFrames(70);
    EXPECT_EQ(screen->txtCurrentLv->text, "7");
    EXPECT_EQ(screen->txtNextLv->text, "8");
    EXPECT_EQ(screen->txtGemWin->text, "100");
    EXPECT_FALSE(screen->txtTimer->transform().parent()->gameObject().activeInHierarchy());
    const auto size = engine::RectTransform::Of(screen->imgProgressLv->gameObject()).sizeDelta();
    EXPECT_NEAR(size.x, c.width, 1e-3f) << c.exp;
    EXPECT_NEAR(size.y, 61.0f, 1e-3f);
    EXPECT_EQ(dataController->gameData.Level, 7);
  }
}

TEST_F(UIGameCandyControllerTest, CollectGivesHundredGemsAndGoesHome) {
  dataController->gameData.Gem = 40;
  OpenCandy(0);
  screen->OnBtnCollectClick();
  RunFrames(1);
  EXPECT_EQ(dataController->gameData.Gem, 140);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

// The scene must still be the candy one right after the click, because going home waits for the
// video to finish. The reward is 200 on top of the 40 already held, which gives 240.
TEST_F(UIGameCandyControllerTest, DoubleAfterAWatchedVideoGivesTwoHundredGemsAndGoesHome) {
  dataController->gameData.Gem = 40;
  OpenCandy(0, kFrame);
  BootAds();
  WaitForRewardedVideo();
  screen->OnBtnCollectx2Click();
  EXPECT_EQ(engine.ActiveSceneIndex(), 3);
  ASSERT_GT(FramesUntil([this] { return engine.ActiveSceneIndex() == 1; }, 600), 0);
  EXPECT_EQ(dataController->gameData.Gem, 240);
}

// Three cases must give no reward: no ad services, services with nothing loaded yet, and a loaded
// video that the player skips. The gems stay at 40 and the candy scene stays up.
TEST_F(UIGameCandyControllerTest, VideoButtonsDoNothingWithoutAVideoOrWhenItIsSkipped) {
  dataController->gameData.Gem = 40;
  OpenCandy(0, kFrame);
  screen->OnBtnCollectx2Click();  // no ad front at all
  screen->OnBtnGORetryClick();
  BootAds([] {
    auto options = FastAds();
    options.userCompletesVideo = false;
    return options;
  }());
  screen->OnBtnCollectx2Click();  // nothing loaded yet
  WaitForRewardedVideo();
  screen->OnBtnGORetryClick();
  RunSeconds(4.0);
  EXPECT_EQ(engine.ActiveSceneIndex(), 3);
  EXPECT_EQ(dataController->gameData.Gem, 40);
}

TEST_F(UIGameCandyControllerTest, RetryAfterAWatchedVideoStartsAFreshCandyOfTheSameShape) {
  OpenCandy(3, kFrame);
  BootAds();
  Play(kFrame);
  candy->BreakAll();
  WaitForRewardedVideo();
  RunSeconds(GameCandyController::kCrackFlashSeconds + 1.5);  // the lose panel 1.5 s after the crack
  ASSERT_TRUE(screen->goGameOver->activeSelf());
  // The fresh screen may take the old one's memory, so the scene load itself is what is awaited.
  auto loads = std::make_shared<int>(0);
  // The engine keeps the listener, which may outlive this function, so the counter is shared with
  // it instead of being captured by reference.
  engine.AddSceneLoadedListener([loads](int index) { *loads += index == 3 ? 1 : 0; });
  screen->OnBtnGORetryClick();
  ASSERT_GT(FramesUntil([loads] { return *loads > 0; }, 600), 0);
  RunFrames(1);
  // The fixture's own pointers belong to the scene that was replaced, so the new screen and
  // controller are fetched through their instances.
  auto* fresh = UIGameCandyController::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->candy->name(), "Heart");
  EXPECT_FALSE(GameCandyController::Instance()->isPlaying);
  EXPECT_TRUE(fresh->BtnPlay->activeSelf());
}

TEST_F(UIGameCandyControllerTest, HomeButtonLoadsHome) {
  OpenCandy(0);
  screen->OnBtnHomeClick();
  RunFrames(1);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace candy_tests
