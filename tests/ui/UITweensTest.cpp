/*
 * Runs size and position tweens on a rectangle through TweenSystem and checks their progress, end
 * values, killing and the loss of their target. Sixty frames make one second, and the tests that
 * wait for the end run one frame more.
 */
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

struct Completions {
  int completes = 0;
};

// Completions comes first among the bases, so it is destroyed last and the counter that callbacks
// reach through this outlives the UIFixture part.
class UITweensTest : public Completions, public UIFixture {
protected:
  UITweensTest() { engine.AddSystem<TweenSystem>(); }
  Canvas& canvas = MakeCanvas();
  RectTransform& bar = MakeRect(canvas.transform(), "bar", {0, 0}, {0, 0}, {0, 0.5f}, {0, 100}, {0, 61});
};

TEST_F(UITweensTest, TweenSizeGrowsTheBarToItsWidth) {
  TweenSize(bar, {486, 61}, 1.0).OnComplete([this] { ++completes; });
  RunFrames(30);
  EXPECT_GT(bar.sizeDelta().x, 0.0f);
  EXPECT_LT(bar.sizeDelta().x, 486.0f);
  RunFrames(31);
  EXPECT_EQ(bar.sizeDelta(), glm::vec2(486, 61));
  EXPECT_EQ(completes, 1);
}

TEST_F(UITweensTest, TweenAnchorPosSlidesThePanel) {
  TweenAnchorPos(bar, {550, -381}, 1.0);
  RunFrames(61);
  EXPECT_EQ(bar.anchoredPosition(), glm::vec2(550, -381));
  EXPECT_NEAR(bar.transform().localPosition().x, 550 - 540, 1e-3f);  // relative to the canvas centre
}

TEST_F(UITweensTest, KillTweensOnTheTransformStopsThem) {
  TweenSize(bar, {540, 61}, 1.0);
  RunFrames(10);
  EXPECT_EQ(KillTweens(bar.transform()), 1);
  // A killed tween leaves the size where frame 10 put it, without jumping to the end value.
  const glm::vec2 stopped = bar.sizeDelta();
  RunFrames(60);
  EXPECT_EQ(bar.sizeDelta(), stopped);
}

TEST_F(UITweensTest, ADestroyedRectangleEndsItsTweenSilently) {
  TweenSize(bar, {540, 61}, 1.0).OnComplete([this] { ++completes; });
  RunFrames(5);
  engine.Destroy(&bar.gameObject());
  RunFrames(70);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(engine.GetSystem<TweenSystem>()->ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
