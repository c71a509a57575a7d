/*
 * Plays the candy scene by touch, from the play button to home. Touches are queued in the input
 * system and reach the buttons and the carving area through the event system. Holding runs the
 * needle along its path, and lifting the finger stops it. The win is then triggered directly, and
 * the collect button pays the gems.
 */
#include "content/CandyScene.h"

#include <gtest/gtest.h>

#include "content/CandyTemplates.h"
#include "engine/input/Input.h"
#include "engine/tween/PathFollower.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "src/candy/UIGamePlayController.h"
#include "tests/candy/CandyFixture.h"

namespace candy_tests {
namespace {

/// The candy scene played through the screen: taps on its buttons and its touch area.
class CandySceneTest : public CandyFixture {
protected:
  void SetUp() override {
    input = &engine.AddSystem<engine::Input>();
    engine::EventSystem::Install(engine);
    engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    CandyFixture::SetUp();
  }

  // Runs a frame after queueing, so the touch has been handled when this returns; a tap therefore
  // takes two frames.
  void Touch(glm::vec2 screenPoint, engine::TouchPhase phase) {
    input->QueueTouch(0, screenPoint, phase);
    RunFrames(1);
  }
  void Tap(glm::vec2 screenPoint) {
    Touch(screenPoint, engine::TouchPhase::Began);
    Touch(screenPoint, engine::TouchPhase::Ended);
  }

  // Fixed screen points, which must follow any change to the layout of the buttons.
  static constexpr glm::vec2 kPlayButton{540.0f, 130.0f};
  static constexpr glm::vec2 kOpenArea{540.0f, 1400.0f};
  static constexpr glm::vec2 kCollectButton{540.0f, 770.0f};
  engine::Input* input = nullptr;
};

TEST_F(CandySceneTest, PlayButtonThenTouchAreaDriveTheNeedleAndCollectGoesHome) {
  dataController->gameData.Gem = 10;
  OpenCandy(1, kFrame);
  ASSERT_NE(UIGamePlayController::Instance(), nullptr);
  EXPECT_EQ(&UIGamePlayController::Instance()->gameObject(), &screen->gameObject());
  Tap(kPlayButton);
  ASSERT_TRUE(candy->isPlaying);

  Touch(kOpenArea, engine::TouchPhase::Began);
  EXPECT_TRUE(candy->countingTime);
  EXPECT_TRUE(screen->movingNail->activeSelf());
  RunFrames(30);
  EXPECT_TRUE(candy->tweenPath->IsPlaying());
  Touch(kOpenArea, engine::TouchPhase::Ended);
  EXPECT_FALSE(candy->countingTime);
  EXPECT_FALSE(candy->tweenPath->IsPlaying());

  // Breaking the last index wins at once, sparing the test the whole carving.
  candy->OnBreakIndex(CandyTemplates::kBreakPoints - 1);
  RunFrames(2);
  Tap(kCollectButton);
  RunFrames(1);
  // The 10 gems held at the start plus 100 for the win.
  EXPECT_EQ(dataController->gameData.Gem, 110);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace candy_tests
