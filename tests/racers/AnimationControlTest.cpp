/*
 * Checks what a racer's movement puts into its animator: speeds and flags as parameters, hard
 * landings and game events as triggers. Animated() builds a walking racer with the animator on a
 * child, the tests then move the racer or call the driver directly, and the result is read back
 * from the animator.
 */
#include "src/racers/AnimationControl.h"

#include "engine/anim/Animator.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;

class AnimationControlTest : public RacerFixture {
protected:
  // A bare racer with an animator on a child and the animation driver on the racer.
  AnimationControl& Animated(const glm::vec3& at = glm::vec3(0.0f)) {
    auto& walker = Walker(at);
    engine::GameObject& model = engine.CreateChild(walker.transform(), "Model");
    // One state without transitions is enough, and it leaves nothing in the graph that could use
    // up a trigger before a test reads it.
    model.AddComponent<engine::Animator>().AddState("Idle", 1.0f, true);
    // Added last, so that the walker it listens to and the animator it looks for below itself are
    // already there.
    return walker.gameObject().AddComponent<AnimationControl>();
  }
  static engine::Animator& AnimatorOf(const AnimationControl& control) { return *control.animator; }
  static CharacterKeyboardInput& InputOf(const AnimationControl& control) {
    return *control.GetComponent<CharacterKeyboardInput>();
  }
};

TEST_F(AnimationControlTest, ItFindsTheAnimatorBelowAndFeedsTheSpeeds) {
  auto& control = Animated();
  ASSERT_TRUE(control.animator);
  Seconds(0.3);
  InputOf(control).direction = {0.0f, 1.0f};
  Seconds(0.5);
  const engine::Animator& animator = AnimatorOf(control);
  EXPECT_NEAR(animator.GetFloat("HorizontalSpeed"), 7.0f, 0.01f);
  EXPECT_NEAR(animator.GetFloat("VerticalSpeed"), 0.0f, 1e-4f);
  EXPECT_TRUE(animator.GetBool("IsGrounded"));
  EXPECT_FALSE(animator.GetBool("IsStrafing"));

  InputOf(control).isJump = true;
  // Short enough that the racer is still rising at its full jump speed of 10 m/s.
  Seconds(0.06);
  EXPECT_NEAR(animator.GetFloat("VerticalSpeed"), 10.0f, 0.01f);
  EXPECT_FALSE(animator.GetBool("IsGrounded"));
}

TEST_F(AnimationControlTest, TheHorizontalSpeedIsSmoothedOverAFewFrames) {
  auto& control = Animated();
  Seconds(0.3);
  InputOf(control).direction = {1.0f, 0.0f};
  RunFrames(2, kStep);  // the first step hands the body the speed, the driver then blends towards it
  const float shown = AnimatorOf(control).GetFloat("HorizontalSpeed");
  // Both bounds matter: a driver that did not smooth would already show 7 here, one that had not
  // run yet would show 0.
  EXPECT_GT(shown, 0.0f);
  EXPECT_LT(shown, 7.0f);
}

TEST_F(AnimationControlTest, StrafeSpeedsAreInTheAnimatorsOwnAxes) {
  auto& control = Animated();
  control.useStrafeAnimations = true;
  // Only the animator is turned, not the racer, so the run stays along world +z. The animator's
  // forward is then world +x, at right angles to the run, which is why its forward speed comes out
  // as zero.
  control.animatorTransform->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Seconds(0.3);
  InputOf(control).direction = {0.0f, 1.0f};
  Seconds(0.5);
  // World +z is the turned animator's -x.
  EXPECT_NEAR(AnimatorOf(control).GetFloat("StrafeSpeed"), -7.0f, 0.01f);
  EXPECT_NEAR(AnimatorOf(control).GetFloat("ForwardSpeed"), 0.0f, 0.01f);
  EXPECT_TRUE(AnimatorOf(control).GetBool("IsStrafing"));
}

TEST_F(AnimationControlTest, OnlyAHardLandingSetsTheLandingTrigger) {
  struct Case {
    float height;
    bool trigger;
  };
  for (const Case c : {Case{3.0f, true}, Case{0.2f, false}}) {
    auto& control = Animated({c.trigger ? -5.0f : 5.0f, c.height, 0.0f});
    // Both drops get the same full second, so that a missing trigger means a soft landing and not
    // one that is still to come.
    Seconds(1.0);
    EXPECT_EQ(AnimatorOf(control).IsTriggerSet("OnLand"), c.trigger) << c.height;
  }
}

TEST_F(AnimationControlTest, GameEventsSetTheirTriggers) {
  auto& control = Animated();
  control.OnDeath();
  control.OnReBorn();
  // This event sets a trigger of a different name, Dancing2, so an animator graph has to use that
  // name.
  control.OnDance();
  for (const char* trigger : {"OnDeath", "OnReBorn", "Dancing2"})
    EXPECT_TRUE(AnimatorOf(control).IsTriggerSet(trigger)) << trigger;
}

TEST_F(AnimationControlTest, ItHearsTheWalkerOnlyWhileEnabled) {
  auto& control = Animated();
  auto& walker = *control.GetComponent<AdvancedWalkerController>();
  EXPECT_EQ(walker.OnLand.ListenerCount(), 1);
  EXPECT_EQ(walker.OnJump.ListenerCount(), 1);
  control.SetEnabled(false);
  EXPECT_EQ(walker.OnLand.ListenerCount(), 0);
  EXPECT_EQ(walker.OnJump.ListenerCount(), 0);
  // Invoked by hand with 20 m/s downwards, hard enough to set the trigger if the driver were still
  // listening. The trigger must stay unset here, or the last check would pass on a leftover.
  walker.OnLand.Invoke({0.0f, -20.0f, 0.0f});
  EXPECT_FALSE(AnimatorOf(control).IsTriggerSet("OnLand"));
  control.SetEnabled(true);
  walker.OnLand.Invoke({0.0f, -20.0f, 0.0f});
  EXPECT_TRUE(AnimatorOf(control).IsTriggerSet("OnLand"));
}

}  // namespace
