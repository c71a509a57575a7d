/*
 * Runs small scenes of boxes and balls through the physics world and compares the outcome with
 * closed-form motion, a resting height or a second run. A typical scene creates its bodies,
 * advances the clock by frames or fixed steps of 0.02 s, then reads transforms and velocities
 * back. The layer and pile-up scenes build engines of their own, so nothing carries over from one
 * run to the next.
 */
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace engine {
namespace {

class PhysicsWorldTest : public testing_support::PhysicsFixture {};

// Bullet integrates velocity first, then position: after n steps from rest, y0 - g dt^2 n (n + 1) / 2.
float FreeFallHeight(float y0, float g, int steps) {
  // Must equal the engine's fixed step. For 25 steps and g = 9.81 the drop is 9.81 * 0.0004 * 325
  // = 1.2753, so a ball from 5 is expected at 3.7247.
  const float dt = 0.02f;
  return y0 - g * dt * dt * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

TEST_F(PhysicsWorldTest, BodyFallsUnderGravityAndLandsOnStaticBox) {
  Ground();
  GameObject& ball = Ball("ball", {0, 5, 0});

  RunFrames(30, 1.0 / 60.0);  // half a second of 1/60 s frames: 25 fixed steps
  EXPECT_NEAR(ball.transform().position().y, FreeFallHeight(5, 9.81f, 25), 1e-3f);

  Steps(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, GravityCanBeChangedAndSwitchedOffPerBody) {
  world.SetGravity({0, -20, 0});
  EXPECT_EQ(world.gravity(), glm::vec3(0, -20, 0));
  GameObject& pulled = Ball("pulled", {0, 100, 0});
  GameObject& floating = Ball("floating", {5, 100, 0});
  floating.GetComponent<Rigidbody>()->SetUseGravity(false);

  Steps(10);
  EXPECT_NEAR(pulled.GetComponent<Rigidbody>()->velocity().y, -20.0f * 0.2f, 1e-4f);
  EXPECT_EQ(floating.transform().position(), glm::vec3(5, 100, 0));

  // This body still has zero velocity, so ten steps (0.2 s) must bring it to -4, just as they did
  // for the other one.
  floating.GetComponent<Rigidbody>()->SetUseGravity(true);
  Steps(10);
  EXPECT_NEAR(floating.GetComponent<Rigidbody>()->velocity().y, -20.0f * 0.2f, 1e-4f);
}

TEST_F(PhysicsWorldTest, IgnoredLayersPassThroughEachOther) {
  struct Case {
    bool ignore;
    bool landed;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    ManualClock clock2;
    Engine engine2(clock2, 1);
    PhysicsWorld& world2 = engine2.AddSystem<PhysicsWorld>(engine2);
    // Set as (8, 9) and read back as (9, 8): the pair has no order.
    world2.IgnoreLayerCollision(8, 9, c.ignore);
    EXPECT_EQ(world2.GetIgnoreLayerCollision(9, 8), c.ignore);
    GameObject& ground = engine2.CreateGameObject("ground");
    ground.SetLayer(9);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(glm::vec3(10, 1, 10));
    GameObject& ball = engine2.CreateGameObject("ball");
    ball.SetLayer(8);
    ball.transform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>();
    // Two seconds of fall. With no contact the ball ends near 2 - 0.003924 * 5050 = -17.8, while a
    // landed one rests at 0.5, so the 0.4 threshold separates the cases.
    for (int i = 0; i < 100; ++i) {
      clock2.Advance(0.02);
      engine2.Frame();
    }
    EXPECT_EQ(ball.transform().position().y > 0.4f, c.landed) << "ignore=" << c.ignore;
  }
}

TEST_F(PhysicsWorldTest, ChangingTheMatrixAffectsBodiesAlreadyInTheWorld) {
  Ground(9);
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  ball.SetLayer(8);
  Steps(20);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  // The two are already in contact here, so the change must also reach existing pairs and not just
  // later ones; 50 steps of free fall then end near -4.5.
  world.IgnoreLayerCollision(8, 9);
  Steps(50);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, LayerOutsideTheRangeIsRefusedWithAWarning) {
  LogCapture log(engine.Logger());
  world.IgnoreLayerCollision(3, 32);
  world.IgnoreLayerCollision(-1, 3);
  // Asking about a bad layer answers false without logging, so the count below stays at the two
  // refused calls.
  EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 32));
  EXPECT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains("layer numbers must be between 0 and 31"));
}

// A small pile-up: boxes dropped on each other and a ball rolling into them.
std::vector<glm::vec3> RunPileUp() {
  ManualClock clock;
  Engine engine(clock, 7);
  engine.AddSystem<PhysicsWorld>(engine);
  GameObject& ground = engine.CreateGameObject("ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>(glm::vec3(40, 1, 40));
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject& box = engine.CreateGameObject("box");
    box.transform().SetPosition(
        {0.13f * static_cast<float>(i % 2), 0.6f + 1.1f * static_cast<float>(i), 0.07f * i});
    box.transform().SetEulerAngles({0, 17.0f * static_cast<float>(i), 5});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    bodies.push_back(&box);
  }
  GameObject& ball = engine.CreateGameObject("ball");
  ball.transform().SetPosition({-6, 0.5f, 0});
  ball.AddComponent<SphereCollider>(0.5f);
  ball.AddComponent<Rigidbody>().SetVelocity({8, 0, 0.3f});
  bodies.push_back(&ball);
  for (int i = 0; i < 200; ++i) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  // Two entries per body, position then Euler angles: value 5 is the angles of box 2, value 13
  // those of the ball.
  std::vector<glm::vec3> out;
  for (GameObject* body : bodies) {
    out.push_back(body->transform().position());
    out.push_back(body->transform().eulerAngles());
  }
  return out;
}

TEST_F(PhysicsWorldTest, SameInputsGiveTheSameResults) {
  const std::vector<glm::vec3> first = RunPileUp();
  const std::vector<glm::vec3> second = RunPileUp();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

TEST_F(PhysicsWorldTest, NothingMovesWhileTimeIsStopped) {
  GameObject& ball = Ball("ball", {0, 5, 0});
  engine.Time().timeScale = 0.0;
  Steps(20);
  // A single step would already lower the ball by about 0.004, which exact equality would catch.
  EXPECT_EQ(ball.transform().position(), glm::vec3(0, 5, 0));
}

}  // namespace
}  // namespace engine
