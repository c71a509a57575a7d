// The camera rig: following a target, turning by its input, the pitch and yaw limits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/CameraRig.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Answers the same turn every frame.
class SteadyInput : public CameraInput {
public:
  // Both answers come from plain fields, so a test can change the turn between frames.
  float GetHorizontalCameraInput() override { return horizontal; }
  float GetVerticalCameraInput() override { return vertical; }
  float horizontal = 0.0f;
  float vertical = 0.0f;
};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The direction a rig looks along after pitch (positive down) then yaw (positive right).
glm::vec3 LookDirection(float pitchDegrees, float yawDegrees) {
  const float p = glm::radians(pitchDegrees), y = glm::radians(yawDegrees);
  // Pitch 0 and yaw 0 look along +z, yaw 90 along +x, and pitch 90 straight down.
  return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

class CameraRigTest : public testing_support::EngineFixture {
protected:
  // The members below are initialised before this body runs, so the references can be used here.
  CameraRigTest() {
    target.transform().SetPosition({1.0f, 0.0f, 2.0f});
    camera.transform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    rig.target = &target.transform();
    rig.input = &input;
  }

  // The order matters: the rig and its input need rigObject, and the camera is made as its child.
  GameObject& target = engine.CreateGameObject("Target");
  GameObject& rigObject = engine.CreateGameObject("Rig");
  CameraRig& rig = rigObject.AddComponent<CameraRig>();
  SteadyInput& input = rigObject.AddComponent<SteadyInput>();
  GameObject& camera = engine.CreateChild(rigObject.transform(), "Camera");
};

TEST_F(CameraRigTest, StartsOnTheTargetAndCatchesUpSmoothlyKeepingItsOffset) {
  rig.offset = {0.0f, 2.0f, -1.0f};
  // The first frame puts the rig on its goal without smoothing: (1, 0, 2) + (0, 2, -1) = (1, 2,
  // 1).
  RunFrames(1);
  ExpectNear(rigObject.transform().position(), {1.0f, 2.0f, 1.0f}, 1e-5f, "on the target at start");

  target.transform().SetPosition({1.0f, 0.0f, 12.0f});
  RunFrames(1);
  // The goal is now z = 11, ten metres ahead of the rig, so the first step must cover between 5
  // and 50 percent of the way.
  const float firstStep = rigObject.transform().position().z - 1.0f;
  EXPECT_GT(firstStep, 0.5f) << "moves towards the target at once";
  EXPECT_LT(firstStep, 5.0f) << "but not all the way in one frame";
  RunFrames(120);
  ExpectNear(rigObject.transform().position(), {1.0f, 2.0f, 11.0f}, 1e-3f, "caught up");
  ExpectNear(camera.transform().localPosition(), {0.0f, 0.0f, -5.0f}, 0.0f,
             "the camera's own pose is left alone");

  // The test does not clear rig.target, so the rig has to find out by itself that the target is
  // gone.
  engine.Destroy(&target);
  RunFrames(5);
  ExpectNear(rigObject.transform().position(), {1.0f, 2.0f, 11.0f}, 1e-3f,
             "a lost target leaves the rig where it is");
}

// The rig's position after following a target that jumped 10 m, for frames of a given length.
glm::vec3 FollowedFor(double seconds, double frame) {
  // Has its own clock and engine, so the frame length can be chosen freely.
  ManualClock clock;
  Engine e(clock, 1);
  GameObject& target = e.CreateGameObject("Target");
  auto& rig = e.CreateGameObject("Rig").AddComponent<CameraRig>();
  rig.target = &target.transform();
  // One frame settles the rig on the target at the origin; without it the jump would be taken as
  // the starting place and nothing would be smoothed.
  clock.Advance(frame);
  e.Frame();
  target.transform().SetPosition({0.0f, 0.0f, 10.0f});
  // Rounding keeps a quotient just under a whole number from losing a frame: 0.25 s makes 30
  // frames at 1/120 and 5 at 1/20.
  for (long i = std::lround(seconds / frame); i > 0; --i) {
    clock.Advance(frame);
    e.Frame();
  }
  return rig.transform().position();
}

TEST(CameraRigFollowTest, CatchesUpAlikeAtAnyFrameRate) {
  const glm::vec3 fast = FollowedFor(0.25, 1.0 / 120.0), slow = FollowedFor(0.25, 1.0 / 20.0);
  EXPECT_GT(fast.z, 1.0f);
  // The rig must still be on its way, since two rigs that had both arrived would agree whatever
  // the smoothing did.
  EXPECT_LT(fast.z, 9.9f);
  EXPECT_NEAR(fast.z, slow.z, 1e-3f);
}

TEST_F(CameraRigTest, TurnsByItsInputWithinThePitchAndYawLimits) {
  struct Case {
    float horizontal, vertical, yawLimit;
    float pitch, yaw;  // expected after one second, from pitch 10 and yaw 0
  };
  // 90 degrees per second per unit of input, pitch held in [-20, 40].
  const Case cases[] = {
      {1.0f, 0.0f, 0.0f, 10.0f, 90.0f},    {-0.5f, 0.0f, 0.0f, 10.0f, -45.0f},
      {0.0f, 0.2f, 0.0f, 28.0f, 0.0f},     {0.0f, 1.0f, 0.0f, 40.0f, 0.0f},
      {0.0f, -1.0f, 0.0f, -20.0f, 0.0f},   {1.0f, 0.0f, 30.0f, 10.0f, 30.0f},
      {-4.0f, 0.1f, 50.0f, 19.0f, -50.0f},
  };
  // Worked from the table: input 0.2 gives 10 + 0.2 * 90 = 28, input 1 would give 100 and is held
  // at 40. Horizontal -4 would give -360 and is held at -50 by its limit. A yaw limit of 0 means
  // no limit, as the first case reaches 90.
  rig.cameraSpeed = 90.0f;
  rig.minPitch = -20.0f;
  rig.maxPitch = 40.0f;
  // Without a target the rig only turns, so its position plays no part in the cases.
  rig.target = nullptr;
  RunFrames(1);  // the rig starts, reading its angles from its (unturned) rotation
  for (const Case& c : cases) {
    rig.yawLimit = c.yawLimit;
    rig.pitch = 10.0f;
    // The yaw limit is counted from startYaw, so both are reset together to give each case the
    // same centre.
    rig.yaw = rig.startYaw = 0.0f;
    input.horizontal = c.horizontal;
    input.vertical = c.vertical;
    // Ten frames of 0.1 s make the one second that the expected angles are worked out for.
    RunFrames(10, 0.1);
    EXPECT_NEAR(rig.pitch, c.pitch, 1e-3f) << c.horizontal << ", " << c.vertical;
    EXPECT_NEAR(rig.yaw, c.yaw, 1e-3f) << c.horizontal << ", " << c.vertical;
    const Transform& t = rigObject.transform();
    ExpectNear(t.forward(), LookDirection(c.pitch, c.yaw), 1e-4f, "looks along the angles");
    EXPECT_NEAR(t.right().y, 0.0f, 1e-5f) << "never rolls";
    // The camera hangs behind the pivot along the turned view.
    ExpectNear(camera.transform().position(), t.position() - 5.0f * LookDirection(c.pitch, c.yaw), 1e-3f,
               "the camera orbits the pivot");
  }
}

TEST_F(CameraRigTest, NoTurnKeepsThePoseAndAPausedGameFreezesTheRig) {
  // Set before the first frame, because the rig takes its pitch and yaw from its rotation when it
  // starts.
  rigObject.transform().SetRotation(QuatFromEuler({15.0f, 30.0f, 0.0f}));
  RunFrames(1);
  EXPECT_NEAR(rig.pitch, 15.0f, 1e-3f);
  EXPECT_NEAR(rig.yaw, 30.0f, 1e-3f);
  const glm::quat start = rigObject.transform().rotation();
  RunFrames(30);
  // Compared exactly: even a rounding error from rebuilding the rotation out of the angles would
  // fail.
  EXPECT_EQ(rigObject.transform().rotation(), start) << "no input, no drift";

  input.horizontal = 1.0f;
  input.vertical = 1.0f;
  const glm::vec3 where = rigObject.transform().position();
  // Turn input and a moved target are both waiting, so either would show if the rig ignored the
  // stopped time.
  target.transform().SetPosition({5.0f, 0.0f, 5.0f});
  engine.Time().timeScale = 0.0;
  RunFrames(30);
  EXPECT_EQ(rigObject.transform().rotation(), start);
  EXPECT_EQ(rigObject.transform().position(), where);
}

}  // namespace
}  // namespace engine
