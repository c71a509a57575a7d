/*
 * Tests the animator without a graph: which state is current, how its clip time advances, and how
 * parameters are stored. Tests add states with a length, call Play, run frames at 60 per second
 * and read a snapshot of the state. Time is reported as a fraction of the clip's length and may
 * pass 1. Wrong names, layers and slots must leave the animator as it was.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AnimatorTest : public testing_support::EngineFixture {
protected:
  // Idle comes first and is therefore current at the start; it loops for one second. Explode runs
  // two seconds without looping, so one second of play moves its normalized time by 0.5.
  Animator& MakeAnimator() {
    auto& animator = engine.CreateGameObject("anim").AddComponent<Animator>();
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Explode", 2.0f);
    return animator;
  }
};

TEST_F(AnimatorTest, TheFirstStateIsCurrentUntilAnotherPlays) {
  auto& animator = engine.CreateGameObject().AddComponent<Animator>();
  // With no states at all the query still answers, with an empty name.
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");
  animator.AddState("Idle", 1.0f, true);
  animator.AddState("Run", 0.5f, true);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndReportsTheNewLength) {
  auto& animator = MakeAnimator();
  animator.Play("Explode");
  // Read without running a frame, so the switch has to happen inside Play itself.
  const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.name, "Explode");
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
  EXPECT_FALSE(info.loop);
}

TEST_F(AnimatorTest, TimeAdvancesWithScaledTimeAndSpeed) {
  auto& animator = MakeAnimator();
  animator.Play("Explode");
  RunFrames(60);  // one second
  // One second of a two-second clip is 0.5.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.01f);

  // Sixty frames now give 0.5 s of game time, which adds 0.25 and makes 0.75.
  engine.Time().timeScale = 0.5;
  RunFrames(60);  // half a second of game time
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 0.01f);

  engine.Time().timeScale = 1.0;
  // The animator's own speed works on top of the time scale: 2 s of clip add 1.0 and give 1.75. A
  // state that does not loop is not held at 1.
  animator.speed = 2.0f;
  RunFrames(60);  // two seconds of clip: past the end, and time keeps counting
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f, 0.01f);
}

TEST_F(AnimatorTest, PlayingAgainRestartsAndCanStartPartWay) {
  auto& animator = MakeAnimator();
  animator.Play("Explode");
  RunFrames(30);
  // Playing the state that is already current must reset its time and not be ignored.
  animator.Play("Explode");
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // The last argument is a fraction of the clip, so 0.25 starts a quarter of the way in.
  animator.Play("Idle", 0, 0.25f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, AnUnknownStateOrLayerIsLoggedAndChangesNothing) {
  auto& animator = MakeAnimator();
  // Three calls below are at fault, and each leaves one entry: the unknown state, Play on layer 1,
  // and the query of layer 3.
  LogCapture log(engine.Logger());
  animator.Play("Missing");
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Explode does exist, so the layer is the sole reason for refusing it.
  animator.Play("Explode", 1);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(3).name, "");
  EXPECT_EQ(log.Entries().size(), 3u);
  EXPECT_TRUE(log.Contains("'Missing'"));
}

TEST_F(AnimatorTest, AZeroLengthStateReadsAsFinished) {
  auto& animator = MakeAnimator();
  animator.AddState("Blink", 0.0f);
  animator.Play("Blink");
  // Time divided by a length of zero has no usable value, so the state reads as played out at
  // once, before a frame has run. Code that waits for the end then does not hang.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
  auto& animator = MakeAnimator();
  animator.Play("Explode");
  animator.SetEnabled(false);
  RunFrames(30);
  // Half a second passes, but the time stays where Play put it.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndDefaultToZero) {
  auto& animator = MakeAnimator();
  // Reading a name that was not set gives zero or false and is no error.
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(animator.GetBool("Grounded"));
  EXPECT_EQ(animator.GetInteger("Pose"), 0);
  EXPECT_FALSE(animator.IsTriggerSet("Jump"));

  animator.SetFloat("Speed", 3.5f);
  animator.SetBool("Grounded", true);
  animator.SetInteger("Pose", 4);
  animator.SetTrigger("Jump");
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 3.5f);
  EXPECT_TRUE(animator.GetBool("Grounded"));
  EXPECT_EQ(animator.GetInteger("Pose"), 4);
  EXPECT_TRUE(animator.IsTriggerSet("Jump"));
  // Clears the trigger by hand, without a transition to use it.
  animator.ResetTrigger("Jump");
  EXPECT_FALSE(animator.IsTriggerSet("Jump"));
}

// Parameters written by their slot read back by name, each kind and name on its own; a slot the
// animator never made (a stale or made-up one) changes nothing.
TEST_F(AnimatorTest, AParameterWrittenByItsSlotReadsBackByNameAndAnUnknownSlotChangesNothing) {
  auto& animator = MakeAnimator();
  animator.SetFloat("Speed", 1.0f);
  // Asks for a slot under a name not set before, which makes one. Speed already has its slot and
  // must keep it, so both ways of writing reach the same value.
  const int height = animator.FloatSlot("Height");
  const int speed = animator.FloatSlot("Speed");
  const int grounded = animator.BoolSlot("Grounded");
  animator.SetFloatAt(height, 2.5f);
  animator.SetFloatAt(speed, -4.0f);
  animator.SetBoolAt(grounded, true);
  // The animator has made two float slots and one bool slot, so -1, 7 and 1000 all lie outside. A
  // write that strayed would show as 99 in a float or as Grounded turned false.
  for (const int unknown : {-1, 7, 1000}) {
    animator.SetFloatAt(unknown, 99.0f);
    animator.SetBoolAt(unknown, false);
  }
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), -4.0f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Height"), 2.5f);
  EXPECT_TRUE(animator.GetBool("Grounded"));
  // Speed exists as a float and Grounded as a bool. Asking for the same names as another kind must
  // find nothing.
  EXPECT_FALSE(animator.GetBool("Speed"));
  EXPECT_FALSE(animator.IsTriggerSet("Grounded"));
  EXPECT_FLOAT_EQ(animator.FloatAt(speed), -4.0f);
}

}  // namespace
}  // namespace engine
