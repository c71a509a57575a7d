/*
 * Feeds queued touches to the gesture controller and checks what they do to a player transform and
 * to the log. The helpers queue one touch phase, run one frame and go on, so the controller meets
 * landing, slide and lift in separate updates. Frames last a sixtieth of a second, and tests run
 * empty frames to put time between gestures.
 */
#include "src/racers/OxEasyController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;

class OxEasyControllerTest : public testing_support::EngineFixture {
protected:
  OxEasyControllerTest() { controller.player = &target; }

  // A finger lands, slides to an offset in the next frame and lifts there in the one after.
  void Swipe(glm::vec2 offset, glm::vec2 from = {500, 800}) {
    input.QueueTouch(0, from, TouchPhase::Began);
    RunFrames(1);
    input.QueueTouch(0, from + offset, TouchPhase::Moved);
    RunFrames(1);
    input.QueueTouch(0, from + offset, TouchPhase::Ended);
    RunFrames(1);
  }
  void Tap(glm::vec2 at = {300, 300}) {
    input.QueueTouch(0, at, TouchPhase::Began);
    RunFrames(1);
    input.QueueTouch(0, at, TouchPhase::Ended);
    RunFrames(1);
  }
  int Lines(const std::string& text) const {
    int n = 0;
    // The comparison adds 1 or 0. Texts must match exactly, so the double spaces in the swipe
    // messages count.
    for (const auto& e : log.Entries()) n += e.level == engine::LogLevel::Info && e.text == text;
    return n;
  }

  engine::Input& input = engine.AddSystem<engine::Input>();
  engine::Transform& target = engine.CreateGameObject("player").transform();
  OxEasyController& controller = engine.CreateGameObject("gestures").AddComponent<OxEasyController>();
  engine::LogCapture log{engine.Logger()};
};

TEST_F(OxEasyControllerTest, SwipesTurnOrMoveThePlayerByDirectionAndLength) {
  struct Case {
    const char* name;
    glm::vec2 offset;    // screen pixels, y up
    const char* logged;  // nullptr: nothing
    float turn;          // degrees about y, read back in [0, 360)
    float lift;          // world y
  };
  // Angles run clockwise from straight up: {100, 36.4} lies at 70 degrees, {-30, -82.4} at -160.
  // Length must exceed 40 pixels, as 40 up gives nothing and 41 left turns the player. The exact
  // diagonals give nothing although they are long enough. A left turn of -45 reads back as 315.
  const Case cases[] = {
      {"right 100", {100, 0}, "right swipe...", 45, 0},
      {"right 30", {30, 0}, nullptr, 0, 0},
      {"left 100", {-100, 0}, "left  swipe...", 315, 0},
      {"left 41", {-41, 0}, "left  swipe...", 315, 0},
      {"up 100", {0, 100}, "up  swipe...", 0, 2},
      {"up 40", {0, 40}, nullptr, 0, 0},
      {"down 30", {0, -30}, nullptr, 0, 0},
      {"down 60", {0, -60}, "down  swipe...", 0, -2},
      {"up-right at 45 degrees", {200, 200}, nullptr, 0, 0},
      {"down-left at 135 degrees", {-300, -300}, nullptr, 0, 0},
      {"mostly right, 70 degrees", {100, 36.4f}, "right swipe...", 45, 0},
      {"mostly down-left, -160 degrees", {-30, -82.4f}, "down  swipe...", 0, -2},
      {"mostly up, 20 degrees", {20, 55}, "up  swipe...", 0, 2},
  };
  for (const Case& c : cases) {
    target.SetPosition(glm::vec3(0.0f));
    target.SetRotation(glm::quat(1, 0, 0, 0));
    log.Clear();
    Swipe(c.offset);
    RunFrames(60);  // a second apart, so gestures never count as repeated taps
    int swipes = 0;
    // Adding up all four messages catches a wrong direction logged beside the expected one.
    for (const char* text : {"right swipe...", "left  swipe...", "up  swipe...", "down  swipe..."})
      swipes += Lines(text);
    EXPECT_EQ(swipes, c.logged ? 1 : 0) << c.name;
    if (c.logged) {
      EXPECT_EQ(Lines(c.logged), 1) << c.name;
    }
    EXPECT_NEAR(target.eulerAngles().y, c.turn, 1e-3f) << c.name;
    EXPECT_NEAR(target.position().y, c.lift, 1e-5f) << c.name;
  }
}

TEST_F(OxEasyControllerTest, AngleAndDistancesDescribeTheLastGesture) {
  // Right and down gives atan2(100, -100) = 135 degrees, while the distances come out unsigned.
  Swipe({100, -100});
  EXPECT_NEAR(controller.angle, 135.0f, 1e-3f);
  EXPECT_EQ(controller.swipeDistanceX, 100.0f);
  EXPECT_EQ(controller.swipeDistanceY, 100.0f);
  EXPECT_EQ(controller.fp, glm::vec2(500, 800));
  EXPECT_EQ(controller.lp, glm::vec2(600, 700));
}

TEST_F(OxEasyControllerTest, ATapAfterASwipeDoesNotRepeatIt) {
  Swipe({0, 300});
  EXPECT_EQ(Lines("up  swipe..."), 1);
  RunFrames(60);
  Tap();
  EXPECT_EQ(Lines("up  swipe..."), 1);
  EXPECT_NEAR(target.position().y, 2.0f, 1e-5f);
  // The tap lifts where it landed, so 0 has replaced the swipe's 300; a leftover distance would
  // move the player again.
  EXPECT_EQ(controller.swipeDistanceY, 0.0f);
}

TEST_F(OxEasyControllerTest, TapsAreCountedAndLoggedWhenTheFingerLands) {
  Tap();
  EXPECT_EQ(Lines("Single tap.."), 1);
  // About 11 pixels from the first tap, in the frame after its lift: near and soon enough for a
  // double.
  input.QueueTouch(0, {310, 305}, TouchPhase::Began);
  RunFrames(1);
  EXPECT_EQ(Lines("Double tap.."), 1);  // at the start of the second tap
  input.QueueTouch(0, {310, 305}, TouchPhase::Ended);
  RunFrames(1);
  Tap();  // a third tap in a row is neither
  EXPECT_EQ(Lines("Single tap.."), 1);
  EXPECT_EQ(Lines("Double tap.."), 1);
}

TEST_F(OxEasyControllerTest, TapsTooSlowOrTooFarApartAreSingle) {
  Tap({300, 300});
  RunFrames(30);  // half a second
  Tap({300, 300});
  // Soon enough after the last tap but 300 pixels away, so distance alone makes it single.
  Tap({600, 300});
  EXPECT_EQ(Lines("Single tap.."), 3);
  EXPECT_EQ(Lines("Double tap.."), 0);
}

TEST_F(OxEasyControllerTest, ASwipeIsNoTapToFollow) {
  Swipe({0, 300}, {300, 300});
  // Lands where the swipe lifted, right after it, and is still single. The other single is logged
  // by the swipe's own landing.
  Tap({300, 600});
  EXPECT_EQ(Lines("Single tap.."), 2);
  EXPECT_EQ(Lines("Double tap.."), 0);
}

}  // namespace
