/*
 * Checks how a racer's body meets the ground: the capsule floats above the feet, a probe below it
 * finds the floor, low steps are walked over, high blocks stop the racer and steep slopes make it
 * slide. RunFor() drives the racer forward and records its state after each step, so that even a
 * single step in the air would show.
 */
#include "src/racers/Mover.h"

#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;

class MoverTest : public RacerFixture {
protected:
  // Runs forward, noting every state the walker passes through.
  std::vector<ControllerState> RunFor(AdvancedWalkerController& walker, double seconds) {
    InputOf(walker).direction = {0.0f, 1.0f};
    std::vector<ControllerState> states;
    // The time is cut down to whole steps.
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Steps(1);
      states.push_back(walker.currentControllerState);
    }
    InputOf(walker).direction = glm::vec2(0.0f);
    return states;
  }
  // True as soon as one recorded state differs from the given one; an empty record gives false.
  static bool Left(const std::vector<ControllerState>& states, ControllerState state) {
    for (auto s : states)
      if (s != state) return true;
    return false;
  }
};

TEST_F(MoverTest, TheCapsuleFloatsOneStepHeightAboveTheFeet) {
  auto& walker = Walker();
  const auto& capsule = *walker.GetComponent<engine::CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule.height(), 1.5f);
  EXPECT_FLOAT_EQ(capsule.radius(), 0.5f);
  // The centre at 1.25 less half the height, 0.75, puts the capsule's lower end 0.5 above the
  // feet. That gap is the step height.
  EXPECT_FLOAT_EQ(capsule.center().y, 1.25f);
  const auto& body = *walker.GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body.freezeRotation());
  // The body's own gravity is off, so a racer's fall comes from the racer code and not from the
  // physics world.
  EXPECT_FALSE(body.useGravity());
  Seconds(0.5);
  EXPECT_TRUE(walker.mover->IsGrounded());
  EXPECT_NEAR(walker.mover->GetGroundNormal().y, 1.0f, 1e-5f);
}

TEST_F(MoverTest, ARacerWalksUpAndDownAStepLowerThanTheStepHeightWithoutLeavingTheGround) {
  // The top is at 0.4, below the step height of 0.5, and the step reaches from z = 2.5 to z = 5.5.
  // At 7 m/s the first run ends near z = 4.9, on the step, and the second near z = 9.1, beyond it.
  Box("step", {0.0f, 0.2f, 4.0f}, {4.0f, 0.4f, 3.0f});
  auto& walker = Walker();
  Seconds(0.3);
  const auto up = RunFor(walker, 0.7);  // onto the step
  EXPECT_FALSE(Left(up, ControllerState::Grounded));
  EXPECT_NEAR(walker.transform().position().y, 0.4f, 0.02f);
  const auto down = RunFor(walker, 0.6);  // off its far side
  EXPECT_FALSE(Left(down, ControllerState::Grounded));
  EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.02f);
}

TEST_F(MoverTest, ABlockHigherThanTheStepHeightStopsTheRacer) {
  Box("block", {0.0f, 0.6f, 3.0f}, {4.0f, 1.2f, 1.0f});
  auto& walker = Walker();
  Seconds(0.3);
  // Unhindered, the racer would cover about 10.5 m in this time.
  RunFor(walker, 1.5);
  // The capsule (radius 0.5) rests against the block's near face at z = 2.5.
  EXPECT_NEAR(walker.transform().position().z, 2.0f, 0.05f);
  EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.02f);
}

TEST_F(MoverTest, GroundSteeperThanTheSlopeLimitSlidesTheRacerDownhill) {
  auto& ramp = Box("ramp", {0.0f, 3.0f, 6.0f}, {4.0f, 0.2f, 10.0f});
  ramp.transform().SetEulerAngles({-30.0f, 0.0f, 0.0f});  // rising towards +z
  auto& walker = Walker({0.0f, 4.0f, 6.0f});
  // Below the ramp's 30 degrees, so the ramp counts as too steep to stand on.
  walker.slopeLimit = 20.0f;
  ASSERT_GT(
      FramesUntil([&] { return walker.currentControllerState == ControllerState::Sliding; }, 200, kStep), 0);
  EXPECT_NEAR(engine::Angle(walker.mover->GetGroundNormal(), engine::kUp), 30.0f, 0.5f);
  // Taken only once the racer slides, so that the fall onto the ramp does not count as sliding.
  const float z = walker.transform().position().z;
  Seconds(0.5);
  EXPECT_LT(walker.transform().position().z, z - 0.1f);
  // Sliding still counts as being on the ground; code that needs a firm stand has to ask for both.
  EXPECT_TRUE(walker.IsGrounded());
  EXPECT_TRUE(walker.IsSliding());
}

TEST_F(MoverTest, WithoutAPhysicsWorldTheProbeFindsNothing) {
  engine::ManualClock otherClock;
  engine::Engine bare(otherClock, 1);
  engine::GameObject& racer = bare.CreateGameObject("racer");
  auto& mover = racer.AddComponent<Mover>();
  // Called by hand, because this second engine never runs a frame.
  mover.CheckForGround();
  EXPECT_FALSE(mover.IsGrounded());
  mover.SetVelocity({1.0f, 0.0f, 0.0f});  // no body: nothing to move, nothing to fail
  EXPECT_EQ(mover.GetVelocity(), glm::vec3(0.0f));
}

}  // namespace
