/*
 * These tests cover coroutines and delayed calls on behaviours: how long they wait, how they nest,
 * and what stops them. One behaviour offers small routines that leave their mark in counters or a
 * trace, and the tests start them, run frames and read those marks. A started routine runs at once
 * up to its first wait, and later steps happen in the routine phase of a frame. Expected waits are
 * given in frames, sixty to the second.
 */
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class Waiter : public MonoBehaviour {
public:
  // Counts finished waits and is never reset, so a test that reuses a waiter has to expect 2 after
  // the second routine.
  int ended = 0;
  std::vector<std::string> trace;

  Routine Scaled(double s) {
    co_await WaitSeconds{s};
    ++ended;
  }
  Routine Real(double s) {
    co_await WaitRealSeconds{s};
    ++ended;
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  Routine Inner() {
    trace.push_back("inner start");
    co_await WaitSeconds{1.0};
    trace.push_back("inner end");
  }
  Routine Outer() {
    trace.push_back("outer start");
    co_await StartCoroutine(Inner());
    trace.push_back("outer resumed");
  }
  // Ends without waiting, so its handle is already finished when the outer routine awaits it.
  Routine Immediate() {
    trace.push_back("immediate");
    co_return;
  }
  Routine OuterOfImmediate() {
    co_await StartCoroutine(Immediate());
    trace.push_back("after immediate");
  }
  // The flag is held by reference, so the caller's variable must outlive the routine.
  Routine Until(const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    ++ended;
  }
  // The routine is still executing when it is stopped, so its code runs on until it next gives up
  // control and is not resumed after that.
  Routine StopsItself() {
    StopAllCoroutines();
    trace.push_back("ran on to the next wait");
    co_await NextFrame{};
    trace.push_back("must not run");
  }
  Routine Throws() {
    // Waiting first makes the exception come out of the routine phase of a frame rather than out
    // of StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
  int ticks = 0;
};

class RoutineTest : public testing_support::EngineFixture {
protected:
  // Each call makes a new object, placed after the earlier ones in creation order.
  Waiter& MakeWaiter() { return engine.CreateGameObject("waiter").AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
  struct Case {
    double timeScale;
    int expectedFrames;  // -1: never within the limit
  };
  // One scaled second takes 60 frames divided by the scale: 120 at half speed, 30 at double speed,
  // and no end at 0.
  for (const Case c : {Case{1.0, 60}, Case{0.5, 120}, Case{2.0, 30}, Case{0.0, -1}}) {
    SCOPED_TRACE(c.timeScale);
    auto& w = MakeWaiter();
    engine.Time().timeScale = c.timeScale;
    w.StartCoroutine(w.Scaled(1.0));
    EXPECT_EQ(FramesUntil([&] { return w.ended == 1; }, 600), c.expectedFrames);
    // At scale 0 the routine is still waiting, so the object is removed to end it.
    engine.Destroy(&w.gameObject());
    RunFrames(1);
  }
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScale) {
  for (double scale : {1.0, 0.5, 0.0}) {
    SCOPED_TRACE(scale);
    auto& w = MakeWaiter();
    engine.Time().timeScale = scale;
    w.StartCoroutine(w.Real(5.0));
    // Five real seconds are 300 frames at each scale, even when scaled time stands still.
    EXPECT_EQ(FramesUntil([&] { return w.ended == 1; }, 1000), 300);
    engine.Destroy(&w.gameObject());
    RunFrames(1);
  }
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
  auto& w = MakeWaiter();
  w.StartCoroutine(w.Outer());
  EXPECT_EQ(w.trace, (std::vector<std::string>{"outer start", "inner start"}));
  // One frame short of the inner wait of 1 s, nothing new may have happened. The 60th frame then
  // ends the inner routine and resumes the outer one together.
  RunFrames(59);
  EXPECT_EQ(w.trace.size(), 2u);
  RunFrames(1);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer resumed"}));
  EXPECT_EQ(w.RunningCoroutineCount(), 0);
}

TEST_F(RoutineTest, AwaitingARoutineThatEndedAtOnceDoesNotWait) {
  auto& w = MakeWaiter();
  w.StartCoroutine(w.OuterOfImmediate());
  // No frame has run: the outer routine went straight on within StartCoroutine.
  EXPECT_EQ(w.trace, (std::vector<std::string>{"immediate", "after immediate"}));
}

TEST_F(RoutineTest, StopAllCoroutinesEndsEveryRoutineAtOnce) {
  auto& w = MakeWaiter();
  w.StartCoroutine(w.Forever());
  w.StartCoroutine(w.Scaled(0.5));
  RunFrames(3);
  EXPECT_EQ(w.ticks, 3);
  w.StopAllCoroutines();
  EXPECT_EQ(w.RunningCoroutineCount(), 0);
  // Long enough for the 0.5 s wait to have ended, had it not been stopped.
  RunFrames(60);
  EXPECT_EQ(w.ticks, 3);
  EXPECT_EQ(w.ended, 0);
}

TEST_F(RoutineTest, ARoutineStoppingItselfRunsOnlyToItsNextWait) {
  auto& w = MakeWaiter();
  w.StartCoroutine(w.StopsItself());
  RunFrames(3);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"ran on to the next wait"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  auto& parent = engine.CreateGameObject("parent");
  auto& w = engine.CreateChild(parent.transform(), "child").AddComponent<Waiter>();
  w.StartCoroutine(w.Forever());
  RunFrames(2);
  // Switching off the parent is enough to stop the child's routines, and switching it on again
  // does not bring them back, so the ticks stay at 2.
  parent.SetActive(false);
  EXPECT_EQ(w.RunningCoroutineCount(), 0);
  parent.SetActive(true);
  RunFrames(5);
  EXPECT_EQ(w.ticks, 2);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  auto& w = MakeWaiter();
  w.gameObject().SetActive(false);
  LogCapture log(engine.Logger());
  auto handle = w.StartCoroutine(w.Forever());
  // The refused start still returns a handle, one that already reads as finished.
  EXPECT_TRUE(handle.Finished());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  auto& w = MakeWaiter();
  auto handle = w.StartCoroutine(w.Forever());
  engine.Destroy(&w.gameObject());
  RunFrames(1);
  EXPECT_TRUE(handle.Finished());
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  auto& w = MakeWaiter();
  bool flag = false;
  w.StartCoroutine(w.Until(flag));
  RunFrames(10);
  EXPECT_EQ(w.ended, 0);
  // Changed between frames, so the routine sees it at the check in the next frame.
  flag = true;
  RunFrames(1);
  EXPECT_EQ(w.ended, 1);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  auto& w = MakeWaiter();
  LogCapture log(engine.Logger());
  // Started first, so its exception comes before the other routine's turn in that frame, and that
  // routine must still tick in all three.
  w.StartCoroutine(w.Throws());
  w.StartCoroutine(w.Forever());
  RunFrames(3);
  EXPECT_TRUE(log.Contains("routine failed"));
  EXPECT_EQ(w.ticks, 3);
}

TEST_F(RoutineTest, InvokeRunsInScaledTimeAndCanBeCancelled) {
  auto& w = MakeWaiter();
  int calls = 0;
  w.Invoke("a", [&] { ++calls; }, 0.5);
  // Adds 100 so that a call that ran despite being cancelled would show in the total.
  w.Invoke("b", [&] { calls += 100; }, 0.5);
  w.CancelInvoke("b");
  engine.Time().timeScale = 0.5;
  // Half a second of scaled time at half speed is one real second, or 60 frames.
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }, 200), 60);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(w.IsInvoking());
}

// A routine that, one frame on, asks a behaviour for a call due at once: the routine phase visits
// behaviours in creation order, so the call runs in that frame only when its behaviour's turn is
// still to come. One created by the routine waits for the next frame. Whatever it asks, the asking
// behaviour is visited once a frame (its repeating call ticks once in that frame).
TEST_F(RoutineTest, ACallAskedForByARoutineRunsInTheFrameItWasAskedOnlyWhenItsBehaviourComesLater) {
  enum class Target { Earlier, Itself, Later, Created };
  struct Case {
    Target target;
    int framesAfterAsking;
  };
  for (const Case c : {Case{Target::Earlier, 1}, Case{Target::Itself, 0}, Case{Target::Later, 0},
                       Case{Target::Created, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.target));
    Waiter& earlier = MakeWaiter();
    Waiter& caller = MakeWaiter();
    Waiter& later = MakeWaiter();
    int64_t askedIn = -1, ranIn = -1;
    int ticksWhenAsked = 0;
    // The period is far shorter than a frame, yet the call runs once per visit. A second visit in
    // the asking frame would therefore bring the count to 2.
    caller.InvokeRepeating("tick", [&] { ticksWhenAsked += engine.Time().frameCount == askedIn ? 1 : 0; }, 0.0, 1e-3);
    // The routine reaches its captures through this lambda object, so the lambda must have a name
    // and stay alive until the routine has ended.
    const auto ask = [&]() -> Routine {
      co_await NextFrame{};
      askedIn = engine.Time().frameCount;
      // For the last case the behaviour is created here, while the routine phase is already
      // running.
      Waiter* target = c.target == Target::Earlier ? &earlier
                       : c.target == Target::Itself ? &caller
                       : c.target == Target::Later  ? &later
                                                    : &MakeWaiter();
      target->Invoke("now", [&] { ranIn = engine.Time().frameCount; }, 0.0);
    };
    caller.StartCoroutine(ask());
    RunFrames(3);
    // Makes sure the routine did ask, since the difference below would mean nothing with the
    // starting value of -1.
    ASSERT_GE(askedIn, 1);
    EXPECT_EQ(ranIn - askedIn, c.framesAfterAsking);
    // The tick compares against the frame noted by the routine, so reaching 1 also shows that the
    // caller's routines run before its calls.
    EXPECT_EQ(ticksWhenAsked, 1);
    engine.Destroy(&earlier.gameObject());
    engine.Destroy(&caller.gameObject());
    engine.Destroy(&later.gameObject());
    RunFrames(1);
  }
}

// A behaviour whose routines and calls have all ended is left alone by the routine phase, and
// picked up again when it is given new ones.
TEST_F(RoutineTest, ABehaviourGivenNewRoutinesAfterItsLastOnesEndedRunsThem) {
  Waiter& w = MakeWaiter();
  w.StartCoroutine(w.Scaled(0.1));
  EXPECT_EQ(FramesUntil([&] { return w.ended == 1; }, 100), 6);
  // Idle frames, so that the behaviour has dropped out of the routine phase before it is given new
  // work.
  RunFrames(10);
  int calls = 0;
  w.Invoke("again", [&] { ++calls; }, 0.1);
  // The delay counts from the request: 0.1 s is 6 frames again, with none gained or lost through
  // the idle time.
  EXPECT_EQ(FramesUntil([&] { return calls == 1; }, 100), 6);
  RunFrames(10);
  // The same check with a routine, since a call and a routine are separate ways to bring the
  // behaviour back.
  w.StartCoroutine(w.Scaled(0.1));
  EXPECT_EQ(FramesUntil([&] { return w.ended == 2; }, 100), 6);
}

}  // namespace
}  // namespace engine
