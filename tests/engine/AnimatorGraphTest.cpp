/*
 * Tests a transition graph that sits beside an animator on the same object and switches its states
 * by parameters, triggers and clip time. Tests write parameters on the animator, run a frame so
 * that the graph reacts, and then read the current state. A trigger stays set until a transition
 * uses it. The last test covers graphs that share their lookup lists, which must not change what
 * each graph does.
 */
#include "engine/anim/AnimatorGraph.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

using Mode = engine::AnimatorTransition::Condition::Mode;

// Builds a transition. An empty source name stands for any state, and the default exit time of -1
// means the transition does not wait for the clip. A transition into the state already playing
// needs toSelf.
engine::AnimatorTransition Way(std::string from, std::string to,
                               std::vector<engine::AnimatorTransition::Condition> conditions,
                               float exitTime = -1.0f, bool toSelf = false) {
  engine::AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.exitTime = exitTime;
  t.canTransitionToSelf = toSelf;
  return t;
}

// Idle is added first and so is the starting state. Idle and Run loop, while Hit plays once for
// half a second, the length the exit time test counts on.
class AnimatorGraphTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    engine::GameObject& object = engine.CreateGameObject("animated");
    animator = &object.AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Run", 0.5f, true);
    animator->AddState("Hit", 0.5f);
    graph = &object.AddComponent<engine::AnimatorGraph>();
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

  engine::Animator* animator = nullptr;
  engine::AnimatorGraph* graph = nullptr;
};

TEST_F(AnimatorGraphTest, ConditionsOnFloatsAndBoolsMoveBetweenStates) {
  // Both conditions must hold: with Speed at 2 but Grounded still unset, the first frame stays in
  // Idle.
  graph->AddTransition(Way("Idle", "Run", {{Mode::Greater, "Speed", 0.5f}, {Mode::If, "Grounded"}}));
  graph->AddTransition(Way("Run", "Idle", {{Mode::Less, "Speed", 0.5f}}));
  animator->SetFloat("Speed", 2.0f);
  RunFrames(1);
  EXPECT_EQ(State(), "Idle");  // not grounded
  animator->SetBool("Grounded", true);
  RunFrames(1);
  EXPECT_EQ(State(), "Run");
  animator->SetFloat("Speed", 0.0f);
  RunFrames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorGraphTest, ATriggerStartsOneTransitionAndAnyStateComesFirst) {
  graph->AddTransition(Way("Idle", "Run", {{Mode::If, "Go"}}));
  // Added after the Idle transition and waiting for the same trigger, yet this one must win,
  // because transitions from any state are tried first.
  graph->AddTransition(Way("", "Hit", {{Mode::If, "Go"}}));
  animator->SetTrigger("Go");
  RunFrames(1);
  EXPECT_EQ(State(), "Hit");
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
  // The trigger was used up by the first transition, so these frames must not start another.
  RunFrames(5);
  EXPECT_EQ(State(), "Hit");
  // From any state, but not into itself unless asked.
  animator->SetTrigger("Go");
  RunFrames(1);
  // No transition could take the trigger from within Hit, so it is still pending.
  EXPECT_TRUE(animator->IsTriggerSet("Go"));
  // Six frames at 60 per second are 0.1 s, or 0.2 of the half-second clip. A restart would have
  // put this back near 0.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(AnimatorGraphTest, ExitTimeWaitsForTheClipToPlayOut) {
  graph->AddTransition(Way("", "Hit", {{Mode::If, "Ouch"}}, -1.0f, true));
  // Has no conditions, so the exit time of 1, one full length of the clip, is what holds it back.
  graph->AddTransition(Way("Hit", "Idle", {}, 1.0f));
  animator->SetTrigger("Ouch");
  RunFrames(1);
  ASSERT_EQ(State(), "Hit");
  // Twenty frames bring the clip to about 0.67, short of the exit time.
  RunFrames(20);  // a third of a second of a half-second clip
  EXPECT_EQ(State(), "Hit");
  animator->SetTrigger("Ouch");  // may restart itself
  RunFrames(1);
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
  // A restarted clip needs about 30 frames to end. Without the restart only about 10 would be
  // left, so more than 25 shows that the time was really reset.
  EXPECT_GT(FramesUntil([&] { return State() == "Idle"; }, 60), 25);
}

TEST_F(AnimatorGraphTest, StatesAndTransitionsAddedAfterItRanAreFollowedAndAMissingTargetIsLogged) {
  graph->AddTransition(Way("Idle", "Run", {{Mode::If, "Go"}}));
  RunFrames(1);
  EXPECT_EQ(State(), "Idle");
  // Added once the graph has run: a state, then a way into it and a way to nowhere.
  animator->AddState("Dance", 1.0f, true);
  RunFrames(1);
  graph->AddTransition(Way("Run", "Dance", {{Mode::Greater, "Beat", 0.5f}}));
  graph->AddTransition(Way("Dance", "Nowhere", {{Mode::If, "Stop"}}));
  struct Step {
    const char* trigger;
    float beat;
    const char* state;
  };
  // The second step sets no trigger and moves on Beat alone. The third takes the transition to the
  // unknown state: Dance goes on, but the trigger is spent and the name is logged.
  const Step steps[] = {{"Go", 0.0f, "Run"}, {nullptr, 1.0f, "Dance"}, {"Stop", 1.0f, "Dance"}};
  // Has to exist before the steps run, or the message about the unknown target would not be
  // captured.
  engine::LogCapture log(engine.Logger());
  for (const Step& step : steps) {
    if (step.trigger) animator->SetTrigger(step.trigger);
    animator->SetFloat("Beat", step.beat);
    RunFrames(1);
    EXPECT_EQ(State(), step.state) << (step.trigger ? step.trigger : "beat");
  }
  EXPECT_TRUE(log.Contains("'Nowhere'"));
  EXPECT_FALSE(animator->IsTriggerSet("Stop"));  // used by the transition, though it led nowhere
}

TEST_F(AnimatorGraphTest, WithoutAnAnimatorItDoesNothing) {
  auto& lonely = engine.CreateGameObject("lonely").AddComponent<engine::AnimatorGraph>();
  lonely.AddTransition(Way("", "Hit", {}));
  // With no animator on the object there is nothing to move, so Evaluate reports that no
  // transition was made. The transition itself stays stored.
  EXPECT_FALSE(lonely.Evaluate());
  EXPECT_EQ(lonely.transitions().size(), 1u);
}

// A crowd's graphs built alike share one copy of their lists; one whose animator orders its states
// otherwise, or whose parameters lie in other slots, keeps its own and still follows its own
// states. The same two transitions everywhere: Idle -> Run on Speed above 0.5, Run -> Idle below.
TEST_F(AnimatorGraphTest, GraphsBuiltAlikeShareTheirListsAndOneThatDiffersFollowsItsOwnStates) {
  const auto holder = std::make_shared<engine::AnimatorGraph::SharedIndex>();
  struct Racer {
    engine::Animator* animator;
    engine::AnimatorGraph* graph;
  };
  // Builds one racer with the given state order. Setting "Before" ahead of the transitions takes
  // the first float slot, which pushes Speed into a later one.
  const auto make = [&](std::vector<std::string> states, bool otherSlots) {
    engine::GameObject& object = engine.CreateGameObject("racer");
    auto& a = object.AddComponent<engine::Animator>();
    for (const auto& state : states) a.AddState(state, 1.0f, true);
    if (otherSlots) a.SetFloat("Before", 1.0f);
    auto& g = object.AddComponent<engine::AnimatorGraph>();
    g.AddTransition(Way("Idle", "Run", {{Mode::Greater, "Speed", 0.5f}}));
    g.AddTransition(Way("Run", "Idle", {{Mode::Less, "Speed", 0.5f}}));
    g.ShareIndex(holder);
    return Racer{&a, &g};
  };
  const Racer first = make({"Idle", "Run"}, false);
  const Racer alike = make({"Idle", "Run"}, false);
  const Racer reordered = make({"Run", "Idle"}, false);
  const Racer shifted = make({"Idle", "Run"}, true);
  // The reordered racer would otherwise begin in Run, its first state. Playing Idle puts the four
  // on the same footing.
  for (const Racer& r : {first, alike, reordered, shifted}) r.animator->Play("Idle");
  // The graphs get one frame to run before the test asks what they share.
  RunFrames(1);
  EXPECT_TRUE(alike.graph->SharesIndexWith(*first.graph));
  EXPECT_FALSE(reordered.graph->SharesIndexWith(*first.graph));
  EXPECT_FALSE(shifted.graph->SharesIndexWith(*first.graph));
  // Had the reordered or shifted racer followed the first one's lists, it would mix up Idle and
  // Run or read "Before" in place of Speed. Reaching the same states as the others shows that it
  // uses its own.
  for (const Racer& r : {first, alike, reordered, shifted}) r.animator->SetFloat("Speed", 2.0f);
  RunFrames(1);
  for (const Racer& r : {first, alike, reordered, shifted})
    EXPECT_EQ(r.animator->currentStateName(), "Run");
  for (const Racer& r : {first, alike, reordered, shifted}) r.animator->SetFloat("Speed", 0.0f);
  RunFrames(1);
  for (const Racer& r : {first, alike, reordered, shifted})
    EXPECT_EQ(r.animator->currentStateName(), "Idle");
}

}  // namespace
