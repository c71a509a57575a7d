/*
 * Checks when a DelayedCall runs its callback, on real or on scaled time, and what stops it early.
 * The callbacks raise a shared counter, and the tests compare that counter with the number of 1/60
 * s frames run so far.
 */
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

struct CallCount {
  int calls = 0;
};

// CallCount comes first among the bases so that it is destroyed last: callbacks still held by the
// engine never outlive the counter they point to.
class DelayedCallTest : public CallCount, public testing_support::EngineFixture {
protected:
  DelayedCallTest() { engine.AddSystem<TweenSystem>(); }
  std::function<void()> Count() {
    return [this] { ++calls; };
  }
};

TEST_F(DelayedCallTest, RunsOnceAfterRealSecondsEvenWhileTheGameIsStopped) {
  engine.Time().timeScale = 0.0;
  DelayedCall(engine, 0.1, Count());
  // 0.1 s is 6 frames. The 60 frames that follow show that the call does not repeat.
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 6);
  RunFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, ScaledCallWaitsForGameTime) {
  engine.Time().timeScale = 0.0;
  DelayedCall(engine, 0.5, Count(), false);
  RunFrames(120);
  EXPECT_EQ(calls, 0);
  engine.Time().timeScale = 0.5;
  // At half speed, 0.5 s of game time take a full real second, hence 60 frames.
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 60);
}

TEST_F(DelayedCallTest, CountsFromTheFrameItWasMadeIn) {
  RunFrames(7);
  DelayedCall(engine, 1.5, Count());
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 90);
}

TEST_F(DelayedCallTest, KillCancelsAndKillWithCompleteCallsAtOnce) {
  Tween cancelled = DelayedCall(engine, 0.2, Count());
  Tween hurried = DelayedCall(engine, 5.0, Count());
  RunFrames(5);
  cancelled.Kill();
  // Completing runs the callback inside Kill, so the count is already 1 before another frame
  // passes.
  hurried.Kill(true);
  EXPECT_EQ(calls, 1);
  RunFrames(600);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hurried.IsActive());
}

TEST_F(DelayedCallTest, EndsSilentlyWithItsLinkedObject) {
  GameObject& panel = engine.CreateGameObject("panel");
  // The callback uses panel by reference, so it must not run once the object is gone. It would be
  // due at frame 45, and the object is destroyed after frame 10.
  DelayedCall(engine, 0.75, [this, &panel] {
    panel.SetActive(true);
    ++calls;
  }).SetLink(panel);
  RunFrames(10);
  engine.Destroy(&panel);
  RunFrames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, ZeroDelayRunsInTheNextFrame) {
  DelayedCall(engine, 0.0, Count());
  EXPECT_EQ(calls, 0);
  RunFrames(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
