/*
 * Checks how bodies move under set velocities, forces, drag, constraints and contacts, and how
 * they stay in line with their objects' transforms. Tests build a body, run a known number of 0.02
 * s steps and compare the result with a figure worked out by hand, so 50 steps make one second.
 * Gravity is switched off where it would blur that figure. Tests that loop over cases in one scene
 * place each case in its own lane, since earlier bodies stay in the world.
 */
#include <iterator>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/MonoBehaviour.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine {
namespace {

class PhysicsRigidbodyTest : public testing_support::PhysicsFixture {};

// Gives its body the same velocity every fixed step, as the walker does.
class Driver : public MonoBehaviour {
public:
  explicit Driver(glm::vec3 velocity) : velocity_(velocity) {}
  // Overwrites whatever contacts or drag did to the velocity in the step before. The object must
  // already have a Rigidbody, as the result is used unchecked.
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity_); }

private:
  glm::vec3 velocity_;
};

// A racer-like capsule standing on its origin, driven along +z.
GameObject& Walker(Engine& engine, const glm::vec3& position, bool freezeRotation) {
  GameObject& racer = engine.CreateGameObject("racer");
  racer.transform().SetPosition(position);
  // Radius 0.5 and height 2 centred at y = 1 make the capsule span y = 0 to 2, so the object's
  // origin is at its feet.
  racer.AddComponent<CapsuleCollider>(0.5f, 2.0f).SetCenter({0, 1, 0});
  Rigidbody& body = racer.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetFreezeRotation(freezeRotation);
  racer.AddComponent<Driver>(glm::vec3(0, 0, 7));
  return racer;
}

TEST_F(PhysicsRigidbodyTest, VelocitySetEveryStepMovesSevenUnitsPerSecond) {
  GameObject& racer = Walker(engine, {0, 0, 0}, true);
  // 50 steps of 0.02 s at 7 m/s make 7 m. Missing the velocity in just one step would leave the
  // racer 0.14 m short.
  RunFrames(60);  // one second
  EXPECT_NEAR(racer.transform().position().z, 7.0f, 1e-3f);
  EXPECT_NEAR(racer.transform().position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(racer.transform().position().y, 0.0f, 1e-5f);
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(racer.GetComponent<Rigidbody>()->velocity(), glm::vec3(0, 0, 7), 1e-5f)));
}

TEST_F(PhysicsRigidbodyTest, FrozenRotationSurvivesAGlancingBlow) {
  // The post stands half a racer to the side, so hitting it would spin a free capsule.
  struct Case {
    bool frozen;
    bool turns;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    const float x = c.frozen ? 0.0f : 20.0f;  // two lanes, far apart
    // The post begins 0.4 to the side and the capsule reaches 0.5, so they overlap by only 0.1 and
    // the blow lands off centre.
    Box("post", {x + 0.6f, 1, 4}, {0.4f, 2, 0.4f});
    GameObject& racer = Walker(engine, {x, 0, 0}, c.frozen);
    Steps(100);
    const float turned = glm::angle(racer.transform().rotation());
    EXPECT_EQ(turned > 1e-3f, c.turns) << "frozen=" << c.frozen << " angle=" << turned;
    if (c.frozen) {
      // Compared exactly: a frozen body must not pick up even rounding drift.
      EXPECT_EQ(racer.transform().rotation(), glm::quat(1, 0, 0, 0));
    }
  }
}

TEST_F(PhysicsRigidbodyTest, FrozenAxesIgnoreVelocity) {
  struct Case {
    RigidbodyConstraints constraints;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {RigidbodyConstraints::None, {2, 3, 4}},
      {RigidbodyConstraints::FreezePositionY, {2, 0, 4}},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, {0, 3, 0}},
      {RigidbodyConstraints::FreezePosition, {0, 0, 0}},
  };
  float lane = 0;
  for (const Case& c : cases) {
    GameObject& ball = Ball("ball", {lane, 50, 0});
    lane += 10;
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(c.constraints);
    Steps(1);
    const glm::vec3 start = ball.transform().position();
    body.SetVelocity({2, 3, 4});
    // One second of travel, so the metres moved equal the velocity along each free axis.
    Steps(50);
    const glm::vec3 moved = ball.transform().position() - start;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(moved, c.expected, 1e-3f)))
        << "constraints " << static_cast<uint32_t>(c.constraints) << ": " << moved.x << "," << moved.y << ","
        << moved.z;
  }
}

TEST_F(PhysicsRigidbodyTest, DragSlowsTheBodyAsSet) {
  GameObject& ball = Ball("ball", {0, 50, 0});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetDrag(1.0f);
  body.SetVelocity({10, 0, 0});
  // Each step divides the speed by 1.02, leaving about 3.715. Smooth exponential decay would leave
  // 3.679, which the 0.02 tolerance tells apart.
  Steps(50);
  // 10 / (1 + 1 x 0.02)^50
  EXPECT_NEAR(body.velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.02f);
}

TEST_F(PhysicsRigidbodyTest, ForceModesChangeVelocityAsNamed) {
  struct Case {
    ForceMode mode;
    // Force and Acceleration act over the 0.02 s step, the other two at once, and only Force and
    // Impulse are divided by the mass. That gives 0.04, 0.08, 2 and 4, so no two modes can be
    // confused.
    float expected;  // x velocity after one step, m/s
  };
  // Mass 2, a push of 4 along x.
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 4.0f * 0.02f},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  float lane = 0;
  for (const Case& c : cases) {
    GameObject& ball = Ball("ball", {lane, 50, 0});
    lane += 10;
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    Steps(1);
    body.AddForce({4, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresVelocity) {
  GameObject& platform = Box("platform", {0, 0, 0}, {2, 0.2f, 2});
  Rigidbody& body = platform.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  body.SetVelocity({5, 0, 0});
  Steps(10);
  EXPECT_EQ(platform.transform().position(), glm::vec3(0, 0, 0));

  // No step runs before the ray, so the query itself must bring the body to its new place. The
  // platform is 0.2 thick, which puts its top at y = 0.1.
  platform.transform().SetPosition({0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 6}, {0, -1, 0}, 10, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
  EXPECT_EQ(hit.rigidbody.Get(), &body);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyPushesDynamicBodies) {
  GameObject& pusher = Box("pusher", {0, 1, 0}, {1, 2, 1});
  pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& ball = Ball("ball", {2, 1, 0});
  ball.GetComponent<Rigidbody>()->SetUseGravity(false);
  // The pusher covers 50 x 0.05 = 2.5 m in small moves, taking its front face from x = 0.5 to 3.
  // The ball starts at x = 2 and can pass 3 only by being pushed.
  for (int i = 0; i < 50; ++i) {
    pusher.transform().Translate({0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_GT(ball.transform().position().x, 3.0f);
}

TEST_F(PhysicsRigidbodyTest, AddingAndRemovingTheRigidbodyTurnsAColliderDynamicAndStaticAgain) {
  GameObject& crate = Box("crate", {0, 5, 0}, {1, 1, 1});
  // Without a Rigidbody the crate is static and hangs in the air exactly where it was put.
  Steps(10);
  EXPECT_EQ(crate.transform().position(), glm::vec3(0, 5, 0));

  Rigidbody& body = crate.AddComponent<Rigidbody>();
  Steps(10);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 4.9f);

  engine.Destroy(&body);
  Steps(1);  // the component goes at the end of this frame
  const float stopped = crate.transform().position().y;
  // The body still takes part in the step of the frame that removes it, so the resting height is
  // read after that frame, not before.
  EXPECT_LT(stopped, fallen);
  Steps(10);
  EXPECT_EQ(crate.transform().position().y, stopped);
}

TEST_F(PhysicsRigidbodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  GameObject& ball = Ball("ball", {0, 50, 0});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({0, 0, 5});
  Steps(10);
  // The move also puts z back to 0. Ten more steps at 5 m/s then give z = 1, where a body that
  // ignored the move would reach 2.
  ball.transform().SetPosition({30, 20, 0});
  Steps(10);
  EXPECT_NEAR(ball.transform().position().x, 30.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 20.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().z, 1.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().z, 5.0f, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, VelocitySurvivesDeactivationAndSettingsChanges) {
  GameObject& ball = Ball("ball", {0, 50, 0});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({3, 0, 0});
  Steps(5);
  body.SetMass(4.0f);  // rebuilds the Bullet body
  Steps(5);
  EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
  ball.SetActive(false);
  // While the object is inactive, the velocity must still be readable and unchanged.
  EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
  ball.SetActive(true);
  Steps(5);
  // Only the 15 active steps count: 15 x 0.02 = 0.3 s at 3 m/s.
  EXPECT_NEAR(ball.transform().position().x, 3.0f * 0.3f, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, SecondRigidbodyOnAnObjectIsIgnoredWithAWarning) {
  // Capturing has to start before the second Rigidbody is added, or the warning would be missed.
  LogCapture log(engine.Logger());
  GameObject& ball = Ball("ball", {0, 5, 0});
  ball.AddComponent<Rigidbody>();
  EXPECT_TRUE(log.Contains("'ball' already has a Rigidbody"));
  Steps(10);
  // The first Rigidbody keeps working, so the ball still falls.
  EXPECT_LT(ball.transform().position().y, 5.0f);
}

// A crate whose box sits half a metre above its origin, dropped in three poses: wherever the box
// comes to rest, the object stands where its box says, the body reports the object's own position,
// and a ray from above finds the box's top, one metre up.
TEST_F(PhysicsRigidbodyTest, ABodyOfOneOffsetColliderRestsWhereItsColliderDoes) {
  struct Case {
    const char* pose;
    glm::vec3 euler;      // degrees
    // The one metre cube always rests with its centre at y = 0.5. The origin is in the middle of
    // one face: the bottom when upright (0), a side when tipped (0.5), the top when upside down
    // (1).
    float objectY;        // where the origin rests, metres
    glm::vec3 boxCentre;  // the box's centre from the origin once at rest, metres
  };
  const Case cases[] = {
      {"upright", {0, 0, 0}, 0.0f, {0, 0.5f, 0}},
      {"on its side", {0, 0, 90}, 0.5f, {-0.5f, 0, 0}},
      {"upside down", {180, 0, 0}, 1.0f, {0, -0.5f, 0}},
  };
  Ground();
  std::vector<GameObject*> crates;
  for (size_t i = 0; i < std::size(cases); ++i) {
    GameObject& crate = engine.CreateGameObject(cases[i].pose);
    // Six metres apart, the crates cannot touch one another, and the last at x = 12 is still over
    // the ground slab.
    crate.transform().SetPosition({6.0f * static_cast<float>(i), 2, 0});
    crate.transform().SetEulerAngles(cases[i].euler);
    crate.AddComponent<BoxCollider>(glm::vec3(1)).SetCenter({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    crates.push_back(&crate);
  }
  // Three seconds, enough for the crates to land and settle.
  Steps(150);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Transform& t = crates[i]->transform();
    const float x = 6.0f * static_cast<float>(i);
    EXPECT_NEAR(t.position().y, c.objectY, 0.03f) << c.pose;
    EXPECT_NEAR(t.position().x, x, 0.03f) << c.pose;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.rotation() * glm::vec3(0, 0.5f, 0), c.boxCentre, 0.01f))) << c.pose;
    // The body must report the object's origin, which is half a metre away from the box's centre.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(crates[i]->GetComponent<Rigidbody>()->position(), t.position(), 1e-4f)))
        << c.pose;
    RaycastHit hit;
    // Aimed at the box's centre, not the origin: on its side the box reaches from x - 1 to x, so a
    // ray at x would only skim its edge.
    ASSERT_TRUE(world.Raycast({x + c.boxCentre.x, 5, c.boxCentre.z}, {0, -1, 0}, 10, kAllLayers, hit)) << c.pose;
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f) << c.pose;
    EXPECT_EQ(hit.collider.Get(), crates[i]->GetComponent<BoxCollider>()) << c.pose;
  }
}

}  // namespace
}  // namespace engine
