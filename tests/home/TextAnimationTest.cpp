/*
 * Checks a label that animates trailing dots after a text, one step each half second. The fixture
 * puts the animation beside a rich-text label, and the tests run frames of 1/60 s and compare the
 * label's text. Restarting, hiding and a missing label are checked as well, partly through the
 * number of running coroutines.
 */
#include "src/home/TextAnimation.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "tests/support/EngineFixture.h"

namespace {

// Blanks pad each step to the same length. The last entry equals the first, so the text without
// dots lasts two steps when the cycle wraps.
const char* const kCycle[] = {"Loading   ", "Loading.  ", "Loading.. ", "Loading...",
                              "Loading.. ", "Loading.  ", "Loading   "};

class TextAnimationTest : public testing_support::EngineFixture {
protected:
  TextAnimationTest() {
    engine::GameObject& o = engine.CreateGameObject("waiting");
    label = &o.AddComponent<engine::RichText>();
    animation = &o.AddComponent<TextAnimation>();
    animation->Time = 0.5f;
  }

  engine::RichText* label = nullptr;
  TextAnimation* animation = nullptr;
};

TEST_F(TextAnimationTest, TheDotsCycleThroughSevenStepsEveryThreeAndAHalfSeconds) {
  RunFrames(15);  // sample each step in its middle: steps are 30 frames of 1/60 s
  // 21 steps are three full cycles, so the wrap from the seventh step to the first is passed
  // twice.
  for (int step = 0; step < 21; ++step) {
    EXPECT_EQ(label->text, kCycle[step % 7]) << "step " << step;
    RunFrames(30);
  }
}

TEST_F(TextAnimationTest, SwitchingTheObjectOnStartsFromTheFirstStep) {
  RunFrames(100);
  animation->gameObject().SetActive(false);
  RunFrames(10);
  animation->gameObject().SetActive(true);
  // No frame has run since the object was switched on, so the first step is written at once.
  EXPECT_EQ(label->text, "Loading   ");
  // One frame more than a step's 30, to be past the change.
  RunFrames(31);
  EXPECT_EQ(label->text, "Loading.  ");
}

TEST_F(TextAnimationTest, SetTextRestartsWithTheNewText) {
  RunFrames(70);
  animation->SetText("Waiting");
  EXPECT_EQ(label->text, "Waiting   ");
  RunFrames(31);
  EXPECT_EQ(label->text, "Waiting.  ");
  // The coroutine of the old text must have ended, or two would write to the same label.
  EXPECT_EQ(animation->RunningCoroutineCount(), 1);
}

TEST_F(TextAnimationTest, OnHideClearsTheTextAndStops) {
  RunFrames(40);
  animation->OnHide();
  EXPECT_EQ(label->text, "");
  RunFrames(100);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(animation->RunningCoroutineCount(), 0);
}

TEST_F(TextAnimationTest, AnObjectWithoutARichTextLabelIsLogged) {
  engine::LogCapture log(engine.Logger());
  // The error has to be logged by the time the component is added, as no frame runs before the
  // check.
  auto& bare = engine.CreateGameObject("bare").AddComponent<TextAnimation>();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "TextAnimation: no rich-text label on bare"));
  RunFrames(60);
  EXPECT_EQ(bare.RunningCoroutineCount(), 0);
}

}  // namespace
