/*
 * Checks a fade-in that raises the alpha of a label's characters one after another and notifies
 * listeners when the text is fully shown. Each test makes a label with the effect on a canvas,
 * starts it, runs whole steps of frames and reads back the vertex colours the label shows. The
 * first step runs inside the start call, so n steps need only n - 1 waits. Stopping early jumps to
 * the finished text and counts as completion.
 */
#include "src/home/VertexRevealAnimation.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RichText.h"
#include "tests/ui/UIFixture.h"

namespace {

// What the completion listeners record; it outlives the engine.
struct Completions {
  int completed = 0;
};

class VertexRevealAnimationTest : public Completions, public ui_testing::UIFixture {
protected:
  static constexpr int kFramesPerStep = 15;  // 0.24 s rounded up to whole frames of 1/60 s

  // Each call adds another label and points the label member at it, so the colour helpers read the
  // one made last. Finish with one label before making the next.
  VertexRevealAnimation& Make(const std::string& text) {
    auto& rect = MakeBox(canvas.transform(), "label", {540, 960}, {1000, 300});
    label = &rect.gameObject().AddComponent<engine::RichText>();
    label->text = text;
    auto& reveal = rect.gameObject().AddComponent<VertexRevealAnimation>();
    reveal.OnCompleteAnimationFadeIn.AddListener([this] { ++completed; });
    return reveal;
  }
  // The shown colour of a character's first vertex.
  engine::Color32 Shown(int character) {
    const auto& c = label->textInfo().characterInfo.at(static_cast<size_t>(character));
    return label->shownColors().at(static_cast<size_t>(c.vertexIndex));
  }
  // Blanks are left out, so the values follow the visible characters in text order.
  std::vector<uint8_t> ShownAlphas() {
    std::vector<uint8_t> out;
    for (const auto& c : label->textInfo().characterInfo)
      if (c.isVisible) out.push_back(Shown(c.index).a);
    return out;
  }

  engine::Canvas& canvas = MakeCanvas();
  engine::RichText* label = nullptr;
};

TEST_F(VertexRevealAnimationTest, StartingHidesEveryVisibleCharacterThenFadesThemInOneAfterAnother) {
  auto& reveal = Make("abc");
  reveal.StartAnimateVertexFadeInColors();  // the first step runs at once
  // With a spread of 10 each step adds 255 / 10 = 25 to a character's alpha, and each step lets
  // one more character begin. After three steps the first has had three additions, the second two
  // and the third one: 75, 50, 25.
  EXPECT_EQ(ShownAlphas(), (std::vector<uint8_t>{25, 0, 0}));
  RunFrames(kFramesPerStep);
  EXPECT_EQ(ShownAlphas(), (std::vector<uint8_t>{50, 25, 0}));
  RunFrames(kFramesPerStep);
  EXPECT_EQ(ShownAlphas(), (std::vector<uint8_t>{75, 50, 25}));
  RunFrames(kFramesPerStep);
  EXPECT_EQ(ShownAlphas(), (std::vector<uint8_t>{100, 75, 50}));
}

TEST_F(VertexRevealAnimationTest, OneCharacterWithASpreadOfTenCompletesAfterElevenSteps) {
  auto& reveal = Make("A");
  reveal.StartAnimateVertexFadeInColors();
  // The step made at the start plus nine waits make ten, giving 10 * 25 = 250. The eleventh would
  // reach 275, is capped at 255 and completes the text.
  RunFrames(9 * kFramesPerStep);  // ten steps
  EXPECT_EQ(Shown(0).a, 250);
  EXPECT_EQ(completed, 0);
  RunFrames(kFramesPerStep);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Shown(0).a, 255);
  EXPECT_EQ(reveal.RunningCoroutineCount(), 0);
}

TEST_F(VertexRevealAnimationTest, TheStepSizeFollowsTheSpread) {
  struct Case {
    int spread;
    uint8_t firstAlpha;
  };
  // The step is 255 / spread in whole numbers, but at least 1: a spread of 300 would give 0 and
  // the fade would never advance. Zero and negative spreads also end up at 1.
  const Case cases[] = {{10, 25}, {1, 255}, {300, 1}, {0, 1}, {-4, 1}};
  for (const Case& c : cases) {
    auto& reveal = Make("A");
    reveal.RolloverCharacterSpread = c.spread;
    reveal.StartAnimateVertexFadeInColors();
    EXPECT_EQ(Shown(0).a, c.firstAlpha) << "spread " << c.spread;
    // Ends this run before the next case makes a label of its own.
    reveal.StopAnimateVertexFadeInColors();
  }
}

TEST_F(VertexRevealAnimationTest, TextsWithBlanksCompleteOnceTheirLastLetterIsOpaque) {
  // Blanks in the middle, at the end and at the start: none of them may hold back the completion
  // or cause a second one.
  for (const char* text : {"a b", "ab  ", " x\n"}) {
    completed = 0;
    auto& reveal = Make(text);
    reveal.StartAnimateVertexFadeInColors();
    RunFrames(40 * kFramesPerStep);
    EXPECT_EQ(completed, 1) << '"' << text << '"';
    for (uint8_t a : ShownAlphas()) EXPECT_EQ(a, 255) << text;
  }
}

TEST_F(VertexRevealAnimationTest, AnEmptyTextCompletesOnlyWhenStopped) {
  auto& reveal = Make("");
  reveal.StartAnimateVertexFadeInColors();
  // With no character to turn opaque the fade never finds itself finished, so its coroutine runs
  // on until it is stopped.
  RunFrames(100 * kFramesPerStep);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(reveal.RunningCoroutineCount(), 1);
  reveal.StopAnimateVertexFadeInColors();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(reveal.RunningCoroutineCount(), 0);
}

TEST_F(VertexRevealAnimationTest, StoppingShowsTheWholeTextAndNotifiesOnce) {
  // Stops after the first step, part of the way, and once the first letter is already opaque,
  // which takes 11 steps.
  for (int steps : {1, 4, 12}) {
    completed = 0;
    auto& reveal = Make("Hello world");
    reveal.StartAnimateVertexFadeInColors();
    RunFrames((steps - 1) * kFramesPerStep);
    reveal.StopAnimateVertexFadeInColors();
    EXPECT_EQ(completed, 1) << steps;
    for (uint8_t a : ShownAlphas()) EXPECT_EQ(a, 255) << steps;
    // Long enough for a coroutine that had survived the stop to finish and notify a second time.
    RunFrames(50 * kFramesPerStep);
    EXPECT_EQ(completed, 1) << steps;
  }
}

TEST_F(VertexRevealAnimationTest, TheTintCompoundsEachStepAndTheEndRestoresTheTextsColours) {
  auto& reveal = Make("<color=#FF8000>A</color>");
  // Halves red only. 255 becomes 127.5, shown as 128, and the next step halves that to 64, while
  // green keeps its 128.
  reveal.ColorTintFadeIn = glm::vec4(0.5f, 1.0f, 1.0f, 1.0f);
  reveal.StartAnimateVertexFadeInColors();
  EXPECT_EQ(Shown(0).r, 128);
  RunFrames(kFramesPerStep);
  EXPECT_EQ(Shown(0).r, 64);
  EXPECT_EQ(Shown(0).g, 128);
  // Two steps are done, so nine more make the eleven that a single letter needs.
  RunFrames(9 * kFramesPerStep);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Shown(0), (engine::Color32{255, 128, 0, 255}));
}

TEST_F(VertexRevealAnimationTest, FadeSpeedShortensTheSteps) {
  auto& reveal = Make("A");
  reveal.FadeSpeed = 14.0f;  // 0.11 s a step: 7 frames
  reveal.StartAnimateVertexFadeInColors();
  // Seven frames last about 0.117 s, just over one step, so the second step has run: 2 * 25 = 50.
  // At the default speed the alpha would still be 25.
  RunFrames(7);
  EXPECT_EQ(Shown(0).a, 50);
}

}  // namespace
