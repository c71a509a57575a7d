/*
 * Plays tweens in a real engine, one simulated frame at a time, and checks the values, callback
 * counts and handle states they leave behind. A test makes a target or a local value, starts
 * tweens through the factory functions, then steps the engine with RunFrames or FramesUntil. With
 * frames of 1/60 s, durations turn into exact frame counts: 1.0 s is 60 frames. The callbacks
 * write into counters that the fixture inherits, so tests compare those after stepping. The last
 * test builds its own engine to see what the factories do when no tween system was added.
 */
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// What the tweens' callbacks record; it outlives the engine, which tears the tweens down.
struct Counters {
  // Shared by all the tweens of a test that use CountComplete(), so it tells how many completed,
  // not which.
  int completes = 0;
  int updates = 0;
  // One entry for each call of a value tween's setter, so its size counts the frames the tween was
  // applied.
  std::vector<float> values;
};

// Counters must stay the first base: bases are built in order and destroyed in reverse, which
// keeps the counters alive until the engine is gone. The callbacks hold this and write there.
class TweenTest : public Counters, public testing_support::EngineFixture {
protected:
  // The system has to be in the engine before a factory is called; without it the factories drop
  // the tween and return an empty handle.
  TweenTest() { engine.AddSystem<TweenSystem>(); }
  Transform& MakeTarget(const char* name = "target") { return engine.CreateGameObject(name).transform(); }
  std::function<void()> CountComplete() {
    return [this] { ++completes; };
  }
};

TEST_F(TweenTest, EasesOutQuadUnlessToldOtherwise) {
  Transform& a = MakeTarget("a");
  Transform& b = MakeTarget("b");
  TweenLocalMove(a, {10, 0, 0}, 1.0);
  TweenLocalMove(b, {10, 0, 0}, 1.0).SetEase(Ease::Linear);
  // Half of the 60 frames, so both tweens are at t = 0.5 and only the ease tells them apart.
  RunFrames(30);
  EXPECT_NEAR(a.localPosition().x, 7.5f, 1e-3f);  // 1 - (1 - 0.5)^2 of the way
  EXPECT_NEAR(b.localPosition().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, LandsOnTheTargetAndCallsBackOnceAfterExactlyItsDuration) {
  Transform& t = MakeTarget();
  t.SetLocalPosition({1, 2, 3});
  Tween tween = TweenMove(t, {4.25f, -1.5f, 0.1f}, 0.5).OnComplete(CountComplete());
  EXPECT_TRUE(tween.IsActive());
  // Created before the frames, it plays over the next 30 frames of 1/60 s.
  EXPECT_EQ(FramesUntil([&] { return completes > 0; }), 30);
  // Compared exactly: the last step has to write the end value itself, since interpolating up to
  // 0.1f could leave a rounding error.
  EXPECT_EQ(t.position(), glm::vec3(4.25f, -1.5f, 0.1f));
  // Runs on for twice the duration to catch a second callback.
  RunFrames(60);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
}

// One clock setting and the frame on which a tween of 1.0 s should complete under it. At timeScale
// 0.5 a scaled tween gains 1/120 s a frame and needs 120 frames, while a real-time one still needs
// 60.
struct ClockCase {
  double timeScale;
  bool realTime;
  int framesToFinish;  // -1: not within two seconds
};

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, RunsOnScaledOrRealTime) {
  const ClockCase c = GetParam();
  engine.Time().timeScale = c.timeScale;
  Transform& t = MakeTarget();
  TweenScale(t, 3.0f, 1.0).SetUpdate(c.realTime).OnComplete(CountComplete());
  // The limit of 120 frames is just enough for the half-speed case; when the condition isn't met
  // by then the result is -1, which the stopped clock expects.
  EXPECT_EQ(FramesUntil([&] { return completes > 0; }, 120), c.framesToFinish);
  if (c.framesToFinish < 0) {
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));  // never moved
  }
}

INSTANTIATE_TEST_SUITE_P(TweenClock, TweenClockTest,
                         ::testing::Values(ClockCase{1.0, false, 60}, ClockCase{0.5, false, 120},
                                           ClockCase{0.0, false, -1}, ClockCase{0.0, true, 60},
                                           ClockCase{0.5, true, 60}));

struct TurnCase {
  float fromY, toY;
  // For example 350 to 10 is +20 through 360, not -340, and 0 to 190 is -170 because 190 would be
  // the longer way.
  float turn;  // signed degrees about y the short way
};

TEST_F(TweenTest, LocalRotateTurnsTheShortWay) {
  const TurnCase cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 90, 90}, {270, 0, 90}, {0, 190, -170}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromY << " -> " << c.toY);
    // The Euler and the quaternion overload have to turn the same way by the same amount.
    for (bool byQuaternion : {false, true}) {
      Transform& t = MakeTarget();
      t.SetLocalEulerAngles({0, c.fromY, 0});
      Tween tw = byQuaternion ? TweenLocalRotate(t, QuatFromEuler({0, c.toY, 0}), 1.0)
                              : TweenLocalRotate(t, glm::vec3(0, c.toY, 0), 1.0);
      tw.SetEase(Ease::Linear);
      // Sums the signed step of each frame, because the final angle alone would be the same
      // whichever way the target had turned. Steps stay far below 180 degrees (170 / 60 is under
      // 3), so DeltaAngle can't mistake their direction, even where the angle wraps at 360.
      float turned = 0.0f;
      for (int frame = 1; frame <= 60; ++frame) {
        const float before = t.localEulerAngles().y;
        RunFrames(1);
        turned += DeltaAngle(before, t.localEulerAngles().y);
        if (frame == 30) {
          EXPECT_NEAR(turned, c.turn / 2, 0.05f);
        }
      }
      EXPECT_NEAR(turned, c.turn, 0.05f);
      // Compared as an angle difference, so that two readings of one direction, such as 0 and 360,
      // count as equal.
      EXPECT_NEAR(DeltaAngle(t.localEulerAngles().y, c.toY), 0.0f, 0.01f);
    }
  }
}

TEST_F(TweenTest, KillingByTargetStopsOnlyThatTargetsTweens) {
  Transform& a = MakeTarget("a");
  Transform& b = MakeTarget("b");
  TweenLocalMove(a, {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete(CountComplete());
  TweenScale(a, 2.0f, 1.0).OnComplete(CountComplete());
  Tween onB = TweenLocalMove(b, {10, 0, 0}, 1.0).OnComplete(CountComplete());
  RunFrames(30);
  // Without the complete flag a kill leaves the target where it is, here halfway at x = 5, and
  // runs no callback. The result is the number of tweens killed.
  EXPECT_EQ(KillTweens(a), 2);
  const glm::vec3 where = a.localPosition();
  // Enough for b's tween to finish its remaining 30 frames, which shows that the kill passed it
  // by.
  RunFrames(60);
  EXPECT_EQ(a.localPosition(), where);
  EXPECT_NEAR(where.x, 5.0f, 1e-3f);
  EXPECT_EQ(completes, 1);  // only b's
  EXPECT_EQ(b.localPosition().x, 10.0f);
  EXPECT_EQ(KillTweens(a), 0);
}

TEST_F(TweenTest, KillingByTargetWithCompleteJumpsToTheEndAndCallsBackOnce) {
  Transform& a = MakeTarget();
  TweenLocalMove(a, {10, 0, 0}, 1.0).OnComplete(CountComplete());
  // With 5 s of delay this tween hasn't begun when the kill comes 10 frames in.
  TweenScale(a, {2, 3, 4}, 1.0).SetDelay(5.0).OnComplete(CountComplete());
  RunFrames(10);
  EXPECT_EQ(KillTweens(a, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(a.localPosition(), glm::vec3(10, 0, 0));
  EXPECT_EQ(a.localScale(), glm::vec3(2, 3, 4));  // even one still waiting out its delay
  RunFrames(60);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, TweensOfADestroyedTargetEndWithoutCallingBack) {
  GameObject& go = engine.CreateGameObject("doomed");
  Tween tween = TweenLocalMove(go.transform(), {10, 0, 0}, 1.0).OnComplete(CountComplete()).OnUpdate([this] {
    ++updates;
  });
  // Its delay lasts 30 frames, so it is still waiting when its target goes in frame 11.
  Tween waiting = TweenScale(go.transform(), 2.0f, 1.0).SetDelay(0.5).OnComplete(CountComplete());
  RunFrames(10);
  EXPECT_EQ(updates, 10);
  engine.Destroy(&go);
  // Destruction is deferred, so the tween is applied once more in this frame: 10 updates become
  // 11.
  RunFrames(1);  // the object goes at the end of this frame
  // Goes past frame 90, where the delayed tween would have completed had it lived.
  RunFrames(100);
  EXPECT_EQ(updates, 11);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(waiting.IsActive());
  tween.Kill(true);  // completing afterwards still touches nothing
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, ValueTweensFollowTheirAccessorsAndEndWithTheirLink) {
  // The tweens reach these locals by reference through their accessors, so they must be over
  // before the test returns; the 60 frames run below see to that.
  float value = 2.0f;
  glm::vec2 size{100, 50};
  TweenFloat(
      engine, [&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0)
      .SetEase(Ease::Linear);
  TweenVec2(
      engine, [&] { return size; }, [&](glm::vec2 v) { size = v; }, {540, 61}, 1.0);
  GameObject& owner = engine.CreateGameObject("owner");
  // Has no object of its own to follow, so SetLink ties its life to the owner's.
  TweenValue(engine, 0.0f, 1.0f, 1.0, [this](float v) { values.push_back(v); })
      .SetLink(owner)
      .OnComplete(CountComplete());
  RunFrames(30);
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  EXPECT_EQ(values.size(), 30u);
  engine.Destroy(&owner);
  RunFrames(30);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(size, glm::vec2(540, 61));
  EXPECT_EQ(values.size(), 31u);  // one more in the frame the owner went
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillingByIdFindsValueTweens) {
  int label = 0;  // stands for a UI label the tween is bound to
  float scale = 1.0f;
  TweenFloat(
      engine, [&] { return scale; }, [&](float v) { scale = v; }, 1.2f, 0.05)
      .SetId(&label)
      .OnComplete(CountComplete());
  EXPECT_EQ(engine.GetSystem<TweenSystem>()->Count(&label), 1);
  EXPECT_EQ(KillTweens(engine, &label), 1);
  EXPECT_EQ(KillTweens(engine, nullptr), 0);
  // Well past the 3 frames that 0.05 s takes, so a surviving tween would have changed the scale.
  RunFrames(10);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
  Transform& t = MakeTarget();
  Tween tween = TweenLocalMove(t, {6, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete(CountComplete());
  // At 6 units a second this is 20 steps of 0.1, so x = 2.
  RunFrames(20);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  RunFrames(100);
  EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
  tween.Play();
  // Picks up at frame 20 of 60: the 100 paused frames don't count towards the duration.
  EXPECT_EQ(FramesUntil([&] { return completes > 0; }), 40);
}

TEST_F(TweenTest, WaitsOutItsDelayThenStartsFromWhereTheTargetIsThen) {
  Transform& t = MakeTarget();
  TweenLocalMove(t, {10, 0, 0}, 0.5).SetDelay(0.5).SetEase(Ease::Linear).OnComplete(CountComplete());
  RunFrames(20);
  t.SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
  // Completes the 30 frames of delay; the tween hasn't moved the target yet.
  RunFrames(10);
  EXPECT_EQ(t.localPosition().x, 4.0f);
  RunFrames(15);
  // Halfway from 4 to 10. A start value taken at creation would give 5, halfway from 0 to 10.
  EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-3f);
  EXPECT_EQ(FramesUntil([&] { return completes > 0; }), 15);
}

// Both frame numbers count from the tween's creation, and one loop is one pass of 60 frames. A
// Yoyo pass back is a loop of its own, so two loops end at the start value and three at the far
// end. Frame 150 of Yoyo is 2.5 passes: halfway through the third, which runs forwards again.
struct LoopCase {
  LoopType type;
  int loops;
  int sampleFrame;
  float sampleValue;
  float endValue;
  int frames;  // until completion; -1: never
};

TEST_F(TweenTest, LoopsRestartOrReverse) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 75, 2.5f, 10.0f, 180},  // a quarter into the second cycle
      {LoopType::Yoyo, 2, 90, 5.0f, 0.0f, 120},      // halfway back
      {LoopType::Yoyo, 3, 150, 5.0f, 10.0f, 180},
      {LoopType::Yoyo, -1, 210, 5.0f, 0.0f, -1},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops);
    // Copies just the Counters part of the fixture. The count carries over from case to case, so
    // completion shows as a rise above this copy.
    Counters before = *this;
    float value = 0.0f;
    TweenValue(engine, 0.0f, 10.0f, 1.0, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete(CountComplete());
    RunFrames(c.sampleFrame);
    EXPECT_NEAR(value, c.sampleValue, 1e-3f);
    const int done = FramesUntil([&] { return completes > before.completes; }, 300);
    // FramesUntil counts from the sample, so the frames before it are added back; for Restart that
    // is 75 + 105 = 180.
    EXPECT_EQ(done < 0 ? -1 : c.sampleFrame + done, c.frames);
    if (c.frames > 0) {
      EXPECT_EQ(value, c.endValue);
    }
    // The setter writes to a local of this iteration, and the endless Yoyo tween would go on
    // writing to it after it is gone.
    engine.GetSystem<TweenSystem>()->KillAll();
  }
}

TEST_F(TweenTest, CallbacksMayChainNewTweens) {
  Transform& t = MakeTarget();
  // Each callback starts the next tween from within the completion of the one before, so the
  // system has to accept new tweens at that moment.
  TweenScale(t, {1.5f, 1.5f, 0}, 0.2).SetEase(Ease::Linear).OnComplete([this, &t] {
    TweenScale(t, {1.2f, 1.2f, 0}, 0.2).SetEase(Ease::Linear).OnComplete([this, &t] {
      TweenMove(t, {0, 5, 0}, 0.6).SetEase(Ease::Linear).OnComplete(CountComplete());
    });
  });
  // Each link starts in the frame after the one before ends: 12 + 12 + 36 frames.
  EXPECT_EQ(FramesUntil([&] { return completes > 0; }), 60);
  EXPECT_EQ(t.localScale(), glm::vec3(1.2f, 1.2f, 0));
  EXPECT_EQ(t.position(), glm::vec3(0, 5, 0));
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndEndsOnlyItsTween) {
  LogCapture log(engine.Logger());
  float a = 0.0f, b = 0.0f;
  TweenValue(engine, 0.0f, 1.0f, 1.0, [&](float v) {
    a = v;
    if (v > 0.5f) throw std::runtime_error("bad value");
  }).OnComplete(CountComplete());
  TweenValue(engine, 0.0f, 1.0f, 1.0, [&](float v) { b = v; }).OnComplete(CountComplete());
  RunFrames(90);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in tween callback: bad value"));
  // The throwing call stored the first value above 0.5 and none came after it; a tween that went
  // on would have reached 1.
  EXPECT_LT(a, 0.7f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST(TweenWithoutSystemTest, FactoriesLogAndReturnAnEmptyHandle) {
  ManualClock clock;
  Engine engine(clock);
  LogCapture log(engine.Logger());
  Transform& t = engine.CreateGameObject("t").transform();
  // The setters are chained on an empty handle, so they have to do nothing and pass it on. Neither
  // the drop nor the later Kill(true) may run the callback.
  Tween tween = TweenLocalMove(t, {1, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
  EXPECT_FALSE(tween.IsValid());
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);
  EXPECT_TRUE(log.Has(LogLevel::Error, "No TweenSystem in the engine: the tween is dropped"));
  EXPECT_EQ(KillTweens(t), 0);
}

}  // namespace
}  // namespace engine
