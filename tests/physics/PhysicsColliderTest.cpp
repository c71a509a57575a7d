/*
 * Checks that colliders take their shape, place and state from their components and transforms,
 * mainly by casting rays at them and comparing the distance to the surface with a value worked out
 * by hand. Several tests cast right after a change, with no physics step between, so a query has
 * to see pending changes by itself. The last two run engines of their own, one without a physics
 * world and one that is torn down early.
 */
#include <functional>
#include <string>

#include "tests/physics/PhysicsFixture.h"

namespace engine {
namespace {

class PhysicsColliderTest : public testing_support::PhysicsFixture {};

// Gives -1 on a miss, a distance that no hit can have, so callers can compare with it exactly.
float DistanceAlong(PhysicsWorld& world, const glm::vec3& origin, const glm::vec3& direction) {
  RaycastHit hit;
  return world.Raycast(origin, direction, 100, kAllLayers, hit) ? hit.distance : -1.0f;
}

TEST_F(PhysicsColliderTest, ShapesTakeTheirSizeCentreAndLossyScale) {
  struct Case {
    std::string name;
    std::function<void(GameObject&)> add;
    glm::vec3 parentScale;
    glm::vec3 origin, direction;
    float distance;  // from origin to the surface
  };
  // The ray starts 5 from the centre, so the distance is 5 minus the half size: the sized box is 4
  // deep, 5 - 2 = 3. A sphere takes the largest axis of its scale, 0.5 * 3 = 1.5, even for a ray
  // along an axis with scale 1. The scaled capsule has radius 0.5 * 2 = 1 and height 2 * 1 = 2, so
  // its top is at 1 and the ray travels 4.
  const Case cases[] = {
      {"unit box",
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {1, 1, 1},
       {0, 0, -5},
       {0, 0, 1},
       4.5f},
      {"box sized",
       [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(1, 1, 4)); },
       {1, 1, 1},
       {0, 0, -5},
       {0, 0, 1},
       3.0f},
      {"box scaled",
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {2, 2, 2},
       {0, 0, -5},
       {0, 0, 1},
       4.0f},
      {"box centred off",
       [](GameObject& o) {
         // The centre is scaled as well: it lands at z = 2, the box reaches from 1 to 3, and from
         // -5 that is 6.
         o.AddComponent<BoxCollider>().SetCenter({0, 0, 1});
       },
       {2, 2, 2},
       {0, 0, -5},
       {0, 0, 1},
       6.0f},
      {"sphere",
       [](GameObject& o) { o.AddComponent<SphereCollider>(1.0f); },
       {1, 1, 1},
       {5, 0, 0},
       {-1, 0, 0},
       4.0f},
      {"sphere takes largest axis",
       [](GameObject& o) { o.AddComponent<SphereCollider>(0.5f); },
       {1, 3, 1},
       {5, 0, 0},
       {-1, 0, 0},
       3.5f},
      {"capsule side",
       [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 4.0f); },
       {1, 1, 1},
       {5, 1.5f, 0},
       {-1, 0, 0},
       4.5f},
      {"capsule top",
       [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 4.0f); },
       {1, 1, 1},
       {0, 5, 0},
       {0, -1, 0},
       3.0f},
      {"capsule scaled",
       [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 2.0f); },
       {2, 1, 2},
       {0, 5, 0},
       {0, -1, 0},
       4.0f},
      {"capsule along z",
       [](GameObject& o) {
         // The height now runs along z, so the tip is at -2, 3 away from the origin of the ray.
         o.AddComponent<CapsuleCollider>(0.5f, 4.0f).SetDirection(CapsuleCollider::Direction::Z);
       },
       {1, 1, 1},
       {0, 0, -5},
       {0, 0, 1},
       3.0f},
  };
  float lane = 0;
  for (const Case& c : cases) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetPosition({lane, 0, 0});
    parent.transform().SetLocalScale(c.parentScale);
    // The shape keeps its own scale of one; its size changes only through the parent.
    GameObject& shape = engine.CreateChild(parent.transform(), c.name);
    c.add(shape);
    EXPECT_NEAR(DistanceAlong(world, c.origin + glm::vec3(lane, 0, 0), c.direction), c.distance, 2e-3f)
        << c.name;
    // Earlier shapes stay in the world. Rays are 100 long, so lanes 1000 apart keep them from
    // hitting a neighbour.
    lane += 1000;
  }
}

TEST_F(PhysicsColliderTest, MovedStaticColliderIsHitAtItsNewPlace) {
  GameObject& wall = Box("wall", {0, 0, 5}, {4, 4, 1});
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 4.5f, 1e-3f);

  wall.transform().SetPosition({0, 0, 10});
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 9.5f, 1e-3f);  // before any step
  Steps(1);
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 9.5f, 1e-3f);

  // The half depth towards the ray grows from 0.5 to 2, so the distance becomes 10 - 2 = 8.
  wall.transform().SetEulerAngles({0, 90, 0});  // now 1 wide along x and 4 deep along z
  Steps(1);
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 8.0f, 1e-3f);
}

TEST_F(PhysicsColliderTest, BodyRestingOnAMovedStaticColliderFalls) {
  // The top of the shelf is at 4.5 + 0.5 = 5, which holds the ball's centre at 5.5.
  GameObject& shelf = Box("shelf", {0, 4.5f, 0}, {2, 1, 2});
  GameObject& ball = Ball("ball", {0, 5.5f, 0});
  Steps(50);
  ASSERT_NEAR(ball.transform().position().y, 5.5f, 0.02f);
  // Nothing touches the ball itself: taking its support away must be enough to make it fall.
  shelf.transform().SetPosition({10, 4.5f, 0});
  Steps(100);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(PhysicsColliderTest, ChangedDimensionsAndScaleAreTakenUp) {
  GameObject& wall = Box("wall", {0, 0, 5}, {4, 4, 1});
  auto& box = *wall.GetComponent<BoxCollider>();
  // The half depth is now 1.5: 5 - 1.5 = 3.5. The scale then doubles it to 3, giving 2, and the
  // centre offset of 1, doubled too, moves the box to 7, giving 7 - 3 = 4.
  box.SetSize({4, 4, 3});
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 3.5f, 1e-3f);
  wall.transform().SetLocalScale({1, 1, 2});
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 2.0f, 1e-3f);
  box.SetCenter({0, 0, 1});
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 4.0f, 1e-3f);
}

TEST_F(PhysicsColliderTest, DisabledColliderLeavesTheWorldAndComesBack) {
  GameObject& wall = Box("wall", {0, 0, 5}, {4, 4, 1});
  auto& box = *wall.GetComponent<BoxCollider>();
  EXPECT_TRUE(box.isInWorld());
  box.SetEnabled(false);
  EXPECT_FALSE(box.isInWorld());
  EXPECT_EQ(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), -1.0f);
  box.SetEnabled(true);
  EXPECT_NEAR(DistanceAlong(world, {0, 0, 0}, {0, 0, 1}), 4.5f, 1e-3f);
}

TEST_F(PhysicsColliderTest, WithoutAWorldCollidersAndBodiesDoNothing) {
  ManualClock bareClock;
  // This engine has no PhysicsWorld, so its components have nothing to join. They must still
  // survive frames, deactivation and destruction without logging a line.
  Engine bare(bareClock, 3);
  LogCapture log(bare.Logger());
  GameObject& ball = bare.CreateGameObject("ball");
  ball.transform().SetPosition({0, 5, 0});
  auto& sphere = ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  body.SetVelocity({1, 0, 0});
  for (int i = 0; i < 10; ++i) {
    bareClock.Advance(0.02);
    bare.Frame();
  }
  EXPECT_FALSE(sphere.isInWorld());
  ball.SetActive(false);
  bare.Destroy(&ball);
  bare.Frame();
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PhysicsColliderTest, ComponentsOutliveTheWorldSafely) {
  // Declared before the engine, which is given a reference to it, so the clock is also destroyed
  // after it.
  auto clock2 = std::make_unique<ManualClock>();
  auto engine2 = std::make_unique<Engine>(*clock2, 3);
  engine2->AddSystem<PhysicsWorld>(*engine2);
  GameObject& ball = engine2->CreateGameObject("ball");
  auto& sphere = ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  clock2->Advance(0.02);
  engine2->Frame();
  EXPECT_TRUE(sphere.isInWorld());
  engine2.reset();  // objects go first, then the world: nothing dangles under the sanitizers
}

}  // namespace
}  // namespace engine
