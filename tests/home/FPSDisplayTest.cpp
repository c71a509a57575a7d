/*
 * Checks a frame-time readout: its text and rectangle for a given screen, the running average
 * behind it, and the overlay label that shows it. The component sits on an object made by the
 * fixture, and RunFrames feeds the average a known frame time. Tests read the readout straight
 * from the component or find the label and canvas it puts into the engine.
 */
#include "src/home/FPSDisplay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace {

class FPSDisplayTest : public ui_testing::UIFixture {
protected:
  FPSDisplay& display = engine.CreateGameObject("fps").AddComponent<FPSDisplay>();

  engine::Text* Label() { return engine.FindObjectOfType<engine::Text>(); }
};

TEST_F(FPSDisplayTest, TheReadoutIsAFiftiethOfTheScreenHighAtTheTop) {
  struct Case {
    glm::ivec2 screen;
    int strip;
  };
  // The strip is the height over 50 with the fraction cut: 1920 gives 38.4, so 38, and 49 gives 0.
  // y counts from the bottom, so the rectangle starts at height minus strip.
  const Case cases[] = {{{1080, 1920}, 38}, {{720, 1280}, 25}, {{1920, 1080}, 21}, {{10, 49}, 0}};
  for (const Case& c : cases) {
    const FPSDisplay::Readout r = display.ReadoutFor(c.screen);
    EXPECT_EQ(r.fontSize, c.strip) << c.screen.y;
    EXPECT_EQ(r.rect, (engine::Rect{0.0f, float(c.screen.y - c.strip), float(c.screen.x), float(c.strip)}));
  }
}

TEST_F(FPSDisplayTest, ASteadySixtyFramesASecondReadsSixteenPointSevenMilliseconds) {
  // The average starts at 0 and closes a tenth of the gap a frame, so 300 frames leave 0.9^300 of
  // it, far below the tolerance.
  RunFrames(300);
  EXPECT_NEAR(display.deltaTime, 1.0f / 60.0f, 1e-6f);
  EXPECT_EQ(display.ReadoutFor({1080, 1920}).text, "16.7 ms (60 fps)");
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->text, "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, TheAverageMovesATenthOfTheWayEachFrameInRealTime) {
  // Stopped game time must not stop the average: 0.1 * 0.1 = 0.01, then 0.01 + 0.1 * 0.09 = 0.019,
  // and a frame of no length takes a tenth off, 0.0171.
  engine.Time().timeScale = 0.0;
  RunFrames(1, 0.1);
  EXPECT_NEAR(display.deltaTime, 0.01f, 1e-7f);
  RunFrames(1, 0.1);
  EXPECT_NEAR(display.deltaTime, 0.019f, 1e-7f);
  RunFrames(1, 0.0);
  EXPECT_NEAR(display.deltaTime, 0.0171f, 1e-7f);
}

TEST_F(FPSDisplayTest, BeforeAnyTimeHasPassedTheRateIsInfinite) {
  EXPECT_EQ(display.ReadoutFor({1080, 1920}).text, "0.0 ms (\u221E fps)");
}

TEST_F(FPSDisplayTest, TheLabelIsWhiteAtTheTopLeftInScreenPixels) {
  input.SetScreenSize({540, 960});  // half the reference: a canvas unit is half a pixel
  RunFrames(2);
  engine::Text* label = Label();
  ASSERT_NE(label, nullptr);
  const float scale = label->rectTransform()->canvas()->scaleFactor();
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_FLOAT_EQ(label->fontSize * scale, 19.0f);
  EXPECT_EQ(label->color, glm::vec4(1.0f));
  EXPECT_EQ(label->alignment, engine::TextAnchor::UpperLeft);
  const auto corners = label->rectTransform()->GetWorldCorners();  // canvas units, bottom left first
  // 960 / 50 cut to 19 pixels puts the lower edge at 941; corner 1 is the top left and corner 3
  // the bottom right.
  EXPECT_NEAR(corners[1].x * scale, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[1].y * scale, 960.0f, 1e-3f);
  EXPECT_NEAR(corners[3].x * scale, 540.0f, 1e-3f);
  EXPECT_NEAR(corners[3].y * scale, 941.0f, 1e-3f);
}

TEST_F(FPSDisplayTest, TheOverlayFollowsTheComponent) {
  RunFrames(1);
  engine::Canvas* overlay = engine.FindObjectOfType<engine::Canvas>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->sortOrder, FPSDisplay::kOverlaySortOrder);
  display.SetEnabled(false);
  EXPECT_EQ(engine.FindObjectOfType<engine::Canvas>(), nullptr);
  display.SetEnabled(true);
  EXPECT_NE(engine.FindObjectOfType<engine::Canvas>(), nullptr);
  engine.Destroy(&display.gameObject());
  RunFrames(1);
  EXPECT_EQ(engine.FindObjectOfType<engine::Canvas>(true), nullptr);
}

}  // namespace
