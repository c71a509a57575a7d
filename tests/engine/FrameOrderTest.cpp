/*
 * These tests run an engine frame by frame and check which callbacks happen and in what order. The
 * recording behaviours and the phase probe append short labels to one shared trace, which a test
 * compares as a whole, so a missing, extra or misplaced call fails it. Most tests create objects,
 * clear the trace to drop what set-up recorded, run some frames and then compare. Others look at
 * fixed steps, time scaling, deferred destruction and exceptions.
 */
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Records every callback it receives, with a label.
class Recorder : public MonoBehaviour {
public:
  Recorder(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Each label is noted after its wait, so its place in the trace shows where in the frame the
  // engine resumes that wait. Nothing is noted before the first wait, so starting the routine
  // leaves no entry.
  Routine EveryPhase() {
    for (;;) {
      co_await NextFrame{};
      Note("NextFrame");
      co_await EndOfFrame{};
      Note("EndOfFrame");
    }
  }
  void Note(const std::string& what) { trace_.push_back(label_ + ":" + what); }

private:
  // Held by reference because all recorders of a test write to one trace, which must live until
  // OnDestroy has been noted.
  Trace& trace_;
  std::string label_;
};

// Notes when the tween phase of the frame runs.
class PhaseProbe : public EngineSystem {
public:
  explicit PhaseProbe(Trace& trace) : trace_(trace) {}
  // Phases other than these three leave no entry, so the expected traces need not list them.
  void Run(FramePhase phase, Engine&) override {
    if (phase == FramePhase::PhysicsStep) trace_.push_back("physics");
    if (phase == FramePhase::Tweens) trace_.push_back("tweens");
    if (phase == FramePhase::Draw) trace_.push_back("draw");
  }

private:
  Trace& trace_;
};

// The trace outlives the engine, which still calls OnDisable and OnDestroy as it shuts down.
struct TraceHolder {
  Trace trace;
};
// The order of the bases matters: they are destroyed in reverse, so the fixture goes first while
// the trace still exists.
class FrameOrderTest : public TraceHolder, public testing_support::EngineFixture {};

TEST_F(FrameOrderTest, CallbacksFollowTheFrameOrder) {
  engine.AddSystem<PhaseProbe>(trace);
  auto& go = engine.CreateGameObject("a");
  auto& rec = go.AddComponent<Recorder>(trace, "a");
  // Awake and OnEnable run inside AddComponent, while Start waits for the first frame.
  EXPECT_EQ(trace, (Trace{"a:Awake", "a:OnEnable"}));
  rec.StartCoroutine(rec.EveryPhase());
  trace.clear();

  // One frame of exactly one fixed step.
  RunFrames(1, 0.02);
  // The frame is as long as one fixed step of 0.02 s, so FixedUpdate and physics appear exactly
  // once. A longer or shorter frame could give a different number of steps.
  EXPECT_EQ(trace, (Trace{"a:Start", "a:FixedUpdate", "physics", "a:Update", "a:NextFrame", "tweens",
                          "a:LateUpdate", "draw", "a:EndOfFrame"}));
}

// Waits for the end of a frame twice running, then for a moment, then once more.
class EndWaiter : public MonoBehaviour {
public:
  explicit EndWaiter(std::vector<int>& ends) : ends_(ends) {}
  // Counts from 1 in the first frame, because Update runs before the end of that frame.
  void Update() override { ++frame_; }
  Routine Ends() {
    co_await EndOfFrame{};
    ends_.push_back(frame_);
    co_await EndOfFrame{};  // asked at an end of frame: the next one resumes it
    ends_.push_back(frame_);
    co_await WaitSeconds{0.1};
    co_await EndOfFrame{};
    ends_.push_back(frame_);
  }

private:
  std::vector<int>& ends_;
  int frame_ = 0;
};

TEST_F(FrameOrderTest, AWaitForTheEndOfAFrameEndsTheFrameItWasAskedInOrTheNextWhenAskedAtAnEnd) {
  std::vector<int> ends;
  auto& waiter = engine.CreateGameObject("w").AddComponent<EndWaiter>(ends);
  // The routine runs to its first wait here, before any frame, so that wait ends with frame 1.
  waiter.StartCoroutine(waiter.Ends());
  // Frames of a twentieth of a second: the tenth of a second is over in the routines of frame 4.
  RunFrames(8, 0.05);
  // The second wait is asked at the end of frame 1 and gives 2. The 0.1 s then start at the end of
  // frame 2 and take two frames of 0.05 s, and the last wait, asked within frame 4, still ends in
  // frame 4. The spare frames let a late resume show up as a wrong number.
  EXPECT_EQ(ends, (std::vector<int>{1, 2, 4}));
}

// Has only an Update, or only a LateUpdate: the engine stops calling the empty other one.
class UpdateOnly : public MonoBehaviour {
public:
  UpdateOnly(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  void Update() override { trace_.push_back(label_ + ":Update"); }

private:
  Trace& trace_;
  std::string label_;
};
class LateOnly : public MonoBehaviour {
public:
  LateOnly(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  void LateUpdate() override { trace_.push_back(label_ + ":LateUpdate"); }

private:
  Trace& trace_;
  std::string label_;
};

TEST_F(FrameOrderTest, BehavioursWithoutACallbackKeepTheOthersInCreationOrder) {
  engine.CreateGameObject("a").AddComponent<UpdateOnly>(trace, "a");
  engine.CreateGameObject("b").AddComponent<LateOnly>(trace, "b");
  GameObject& c = engine.CreateGameObject("c");
  c.AddComponent<UpdateOnly>(trace, "c");
  engine.CreateGameObject("d").AddComponent<LateOnly>(trace, "d");
  // These frames give the engine time to stop calling the empty callbacks, so the order is checked
  // after that has happened.
  RunFrames(3);
  trace.clear();
  c.SetActive(false);
  RunFrames(1);
  // Switched back on before e exists, c must return to its place after a and ahead of e.
  c.SetActive(true);
  engine.CreateGameObject("e").AddComponent<UpdateOnly>(trace, "e");
  RunFrames(1);
  // All Update calls come before the first LateUpdate, so e, the newest object, still precedes b.
  EXPECT_EQ(trace, (Trace{"a:Update", "b:LateUpdate", "d:LateUpdate",  // c switched off
                          "a:Update", "c:Update", "e:Update", "b:LateUpdate", "d:LateUpdate"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
  auto& go = engine.CreateGameObject("a");
  go.AddComponent<Recorder>(trace, "a");
  auto fixedSteps = [&] { return std::count(trace.begin(), trace.end(), "a:FixedUpdate"); };

  RunFrames(60);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(fixedSteps(), 50);
  trace.clear();
  // A scale of 0 stops the fixed steps, yet Update keeps running once per frame.
  engine.Time().timeScale = 0.0;
  RunFrames(60);
  EXPECT_EQ(fixedSteps(), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "a:Update"), 60);
  trace.clear();
  engine.Time().timeScale = 0.5;
  RunFrames(60);
  // Sixty frames at half scale make 0.5 s of scaled time, and 0.5 / 0.02 is 25 steps.
  EXPECT_EQ(fixedSteps(), 25);
}

TEST_F(FrameOrderTest, DeltaTimeIsCappedThenScaled) {
  engine.Time().timeScale = 0.5;
  RunFrames(1, 2.0);
  // The 2 s frame is first cut to 1/3 s and then halved, giving about 0.167. Scaling first would
  // give 1 s, cut to 1/3. The unscaled and real times keep the full 2 s.
  EXPECT_NEAR(engine.Time().deltaTime, (1.0 / 3.0) * 0.5, 1e-9);
  EXPECT_NEAR(engine.Time().unscaledDeltaTime, 2.0, 1e-9);
  EXPECT_NEAR(engine.Time().realtimeSinceStartup, 2.0, 1e-9);
}

TEST_F(FrameOrderTest, ComponentsOfATemplateWakeOnlyWhenItIsComplete) {
  const Prefab& prefab = engine.Prefabs().Register("Test/Pair", [&](GameObject& go) {
    go.AddComponent<Recorder>(trace, "first");
    trace.push_back("built first");
    go.AddComponent<Recorder>(trace, "second");
  });
  engine.Instantiate(prefab);
  // Had the first component woken inside AddComponent, its Awake would stand before "built first".
  EXPECT_EQ(trace, (Trace{"built first", "first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
}

TEST_F(FrameOrderTest, InactiveObjectsWakeOnFirstActivationAndSleepOnDeactivation) {
  auto& parent = engine.CreateGameObject("parent");
  parent.SetActive(false);
  auto& child = engine.CreateChild(parent.transform(), "child");
  child.AddComponent<Recorder>(trace, "child");
  RunFrames(2);
  // Even Awake is held back while a parent is inactive, although the child itself was never
  // switched off.
  EXPECT_TRUE(trace.empty());

  parent.SetActive(true);
  EXPECT_EQ(trace, (Trace{"child:Awake", "child:OnEnable"}));
  trace.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake does not appear again: it runs once, on the first activation, and later switches only
  // disable and enable.
  EXPECT_EQ(trace, (Trace{"child:OnDisable", "child:OnEnable"}));
}

TEST_F(FrameOrderTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& go = engine.CreateGameObject("a");
  auto& child = engine.CreateChild(go.transform(), "child");
  child.AddComponent<Recorder>(trace, "child");
  Ref<GameObject> handle(go);
  Ref<GameObject> childHandle(child);
  engine.Destroy(&go);
  // Destroy only marks the object, so handles to it and to its child stay valid until the frame
  // has run.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(childHandle);
  trace.clear();
  RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(trace.back(), "child:OnDestroy");
  EXPECT_TRUE(engine.Objects().empty());
}

TEST_F(FrameOrderTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : MonoBehaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created first, so its Update throws before the turn of the good object comes.
  engine.CreateGameObject("bad").AddComponent<Thrower>();
  engine.CreateGameObject("good").AddComponent<Recorder>(trace, "good");
  LogCapture log(engine.Logger());
  RunFrames(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in Update of 'bad': boom"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "good:Update"), trace.end());
}

}  // namespace
}  // namespace engine
