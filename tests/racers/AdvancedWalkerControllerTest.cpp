/*
 * Puts racers on a physics floor, hands them a direction through their input component and checks
 * the state, velocity, momentum and position that the controller reports some fixed steps later. A
 * racer starts out falling, so the tests that steer it first let it settle and only then set the
 * input. Most expectations rest on one number: a full input on the ground gives 7 m/s.
 */
#include "src/racers/AdvancedWalkerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;

class AdvancedWalkerControllerTest : public RacerFixture {};

TEST_F(AdvancedWalkerControllerTest, AStillRacerLandsAndReportsNoVelocity) {
  auto& walker = Walker();
  EXPECT_EQ(walker.currentControllerState, ControllerState::Falling);
  Seconds(0.5);
  EXPECT_EQ(walker.currentControllerState, ControllerState::Grounded);
  EXPECT_LT(glm::length(walker.GetVelocity()), 1e-5f);
  EXPECT_NEAR(walker.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(AdvancedWalkerControllerTest, GroundSpeedIsMovementSpeedTimesTheInputCappedAtOne) {
  struct Case {
    glm::vec2 input;
    glm::vec3 velocity;
  };
  // Only inputs longer than one are scaled back: (1, 1) has length 1.414 and gives 7 / 1.414 =
  // 4.95 on each axis, and (0, -3) gives 7 rather than 21. (0.5, 0) keeps its half speed of 3.5.
  const Case cases[] = {
      {{0.0f, 1.0f}, {0.0f, 0.0f, 7.0f}},
      {{1.0f, 1.0f}, {7.0f / std::sqrt(2.0f), 0.0f, 7.0f / std::sqrt(2.0f)}},
      {{0.5f, 0.0f}, {3.5f, 0.0f, 0.0f}},
      {{-0.6f, 0.8f}, {-4.2f, 0.0f, 5.6f}},
      {{0.0f, -3.0f}, {0.0f, 0.0f, -7.0f}},
  };
  // Each case gets its own racer in a lane 6 m from the last, from x = -15 to x = 9, because the
  // earlier racers stay in the scene.
  float x = -15.0f;
  for (const auto& c : cases) {
    auto& walker = Walker({x, 0.0f, 0.0f});
    x += 6.0f;
    Seconds(0.2);
    InputOf(walker).direction = c.input;
    const glm::vec3 start = walker.transform().position();
    Seconds(1.0);
    const glm::vec3 v = walker.GetVelocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.input.x << "," << c.input.y;
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    // The body really covers the distance: one second at that speed.
    const glm::vec3 moved = walker.transform().position() - start;
    EXPECT_NEAR(moved.x, c.velocity.x, 0.05f);
    EXPECT_NEAR(moved.z, c.velocity.z, 0.05f);
    EXPECT_EQ(walker.currentControllerState, ControllerState::Grounded);
    // Stopped here so that it does not run on through the later cases.
    InputOf(walker).direction = glm::vec2(0.0f);
  }
}

TEST_F(AdvancedWalkerControllerTest, StoppingTheInputStopsTheRacerInTheNextStep) {
  auto& walker = Walker();
  Seconds(0.2);
  InputOf(walker).direction = {0.0f, 1.0f};
  Seconds(0.5);
  InputOf(walker).direction = glm::vec2(0.0f);
  // One step is enough because the velocity on the ground follows the current input directly, with
  // no slowing down over several steps.
  Steps(1);
  EXPECT_LT(glm::length(walker.GetVelocity()), 1e-5f);
}

TEST_F(AdvancedWalkerControllerTest, ResetSavedVelocityReadsZeroUntilTheNextStep) {
  auto& walker = Walker();
  Seconds(0.2);
  InputOf(walker).direction = {0.0f, 1.0f};
  Seconds(0.2);
  // The reset clears the reported value but not the input, which is still held, so the following
  // step reaches the full 7 m/s again.
  walker.ResetSavedVelocity();
  EXPECT_EQ(walker.GetVelocity(), glm::vec3(0.0f));
  Steps(1);
  EXPECT_NEAR(glm::length(walker.GetVelocity()), 7.0f, 1e-4f);
}

TEST_F(AdvancedWalkerControllerTest, RunningOffALedgeKeepsTheSpeedAsMomentum) {
  // With the floor gone there is a real drop: the ledge has its top at y = 0 and ends at z = 2,
  // the box below has its top at y = -5 and reaches from z = 0 to z = 20.
  engine.Destroy(&floor);
  Box("ledge", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
  Box("below", {0.0f, -5.5f, 10.0f}, {4.0f, 1.0f, 20.0f});
  auto& walker = Walker();
  Seconds(0.2);
  InputOf(walker).direction = {0.0f, 1.0f};
  ASSERT_GT(
      FramesUntil([&] { return walker.currentControllerState == ControllerState::Falling; }, 100, kStep), 0);
  // Cleared so that the speed still there after five steps can only be momentum.
  InputOf(walker).direction = glm::vec2(0.0f);
  Steps(5);
  // In the air the input no longer drives the racer; the speed it had carries it on, slowly fading.
  EXPECT_NEAR(walker.GetMomentum().z, 7.0f, 0.1f);
  EXPECT_LT(walker.GetVelocity().y, 0.0f);
  ASSERT_GT(FramesUntil([&] { return walker.IsGrounded(); }, 200, kStep), 0);
  EXPECT_NEAR(walker.transform().position().y, -5.0f, 0.05f);
}

TEST_F(AdvancedWalkerControllerTest, WithoutAnInputSourceItWarnsAndStandsStill) {
  // The capture must exist before the racer is built, since the warning is already out when the
  // build scope closes.
  engine::LogCapture log(engine.Logger());
  engine::GameObject& racer = engine.CreateGameObject("lonely");
  {
    // The components are added by hand instead of through Walker() in order to leave the input
    // component out.
    engine::Engine::BuildScope scope(engine);
    racer.AddComponent<engine::Rigidbody>();
    racer.AddComponent<engine::CapsuleCollider>();
    racer.AddComponent<Mover>();
    racer.AddComponent<AdvancedWalkerController>();
  }
  EXPECT_TRUE(log.Contains("No character input"));
  EXPECT_TRUE(log.Contains("lonely"));
  auto& walker = *racer.GetComponent<AdvancedWalkerController>();
  Seconds(0.5);
  EXPECT_EQ(walker.currentControllerState, ControllerState::Grounded);
  EXPECT_EQ(walker.GetVelocity(), glm::vec3(0.0f));
  EXPECT_FALSE(walker.IsJumpKeyPressed());
}

TEST_F(AdvancedWalkerControllerTest, InputFollowsTheCameraFlattenedOntoTheGround) {
  auto& walker = Walker();
  auto& camera = engine.CreateGameObject("camera").transform();
  // A camera looking down at the racer, turned 90 degrees: its forward on the ground is +x.
  camera.SetEulerAngles({45.0f, 90.0f, 0.0f});
  walker.cameraTransform = &camera;
  Seconds(0.2);
  InputOf(walker).direction = {0.0f, 1.0f};
  Seconds(0.2);
  // The camera looks down by 45 degrees, yet the full speed remains, so the flattened forward is
  // brought back to length one. Without that only 7 * cos(45°) = 4.95 would be left.
  EXPECT_NEAR(walker.GetVelocity().x, 7.0f, 1e-3f);
  EXPECT_NEAR(walker.GetVelocity().z, 0.0f, 1e-3f);
}

}  // namespace
