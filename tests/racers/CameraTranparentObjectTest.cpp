/*
 * Checks that renderers standing between the camera and the racer are switched off, and drawn
 * again once they are out of the way. The camera sits at z = -10 and the racer at z = 0, both at a
 * height of 1, so an obstacle at x = 0 between them blocks the view.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "src/racers/CameraTranparentObject.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

class CameraTranparentObjectTest : public testing_support::PhysicsFixture {
protected:
  CameraTranparentObjectTest() {
    eye.transform().SetPosition({0, 1, -10});
    racer.transform().SetPosition({0, 1, 0});
    keeper.Character = &racer.transform();
    keeper.cCamera = &eye.transform();
  }

  engine::MeshRenderer& Obstacle(const std::string& name, const glm::vec3& position) {
    // The box brings the collider that the rays hit, the renderer added to the same object is what
    // gets switched off.
    return Box(name, position, {2, 2, 1}).AddComponent<engine::MeshRenderer>();
  }
  void Frame() {
    // Tests move obstacles through their transforms, so the physics world has to take over the new
    // positions before the step; otherwise a ray could still hit an obstacle at its old place.
    world.SyncTransforms();
    Steps(1);
  }

  // These initializers run after the base class has made the engine and before the constructor
  // body, which already uses all three objects.
  engine::GameObject& eye = engine.CreateGameObject("Camera");
  engine::GameObject& racer = engine.CreateGameObject("Racer");
  CameraTranparentObject& keeper = engine.CreateGameObject("Keeper").AddComponent<CameraTranparentObject>();
};

TEST_F(CameraTranparentObjectTest, ObstacleHitByBothRaysIsHiddenAndListedOnce) {
  engine::MeshRenderer& wall = Obstacle("Wall", {0, 1, -5});
  // Covers x = 5 to 7, well clear of the line of sight, so it must not appear in the lists.
  Obstacle("Aside", {6, 1, -5});
  Frame();
  EXPECT_FALSE(wall.enabled());
  ASSERT_EQ(keeper.CurrentInWay.size(), 1u);
  EXPECT_EQ(keeper.CurrentInWay[0], &wall);
  ASSERT_EQ(keeper.AlreadyTransperant.size(), 1u);
  Frame();  // still in the way: nothing changes
  EXPECT_FALSE(wall.enabled());
  EXPECT_EQ(keeper.AlreadyTransperant.size(), 1u);
}

TEST_F(CameraTranparentObjectTest, ObstaclesLeavingTogetherAreAllDrawnAgainInTheNextFrame) {
  engine::MeshRenderer& first = Obstacle("First", {0, 1, -6});
  engine::MeshRenderer& second = Obstacle("Second", {0, 1, -4.5f});
  engine::MeshRenderer& third = Obstacle("Third", {0, 1, -3});
  Frame();
  EXPECT_FALSE(first.enabled());
  EXPECT_FALSE(second.enabled());
  EXPECT_FALSE(third.enabled());
  // Two of the three listed obstacles leave in the same frame, the case in which removing entries
  // while walking the list could skip one.
  first.transform().SetPosition({8, 1, -6});
  second.transform().SetPosition({8, 1, -4.5f});
  Frame();
  EXPECT_TRUE(first.enabled());
  EXPECT_TRUE(second.enabled());
  EXPECT_FALSE(third.enabled());
  ASSERT_EQ(keeper.AlreadyTransperant.size(), 1u);
  EXPECT_EQ(keeper.AlreadyTransperant[0], &third);
}

TEST_F(CameraTranparentObjectTest, TheRacerItselfAndDestroyedObstaclesAreLeftAlone) {
  // The collider lets the rays hit the racer itself, which must then be told apart from an
  // obstacle.
  racer.AddComponent<engine::BoxCollider>(glm::vec3(1, 2, 1));
  engine::MeshRenderer& body = racer.AddComponent<engine::MeshRenderer>();
  engine::MeshRenderer& wall = Obstacle("Wall", {0, 1, -5});
  Frame();
  EXPECT_TRUE(body.enabled());
  EXPECT_FALSE(wall.enabled());
  // The list still holds the wall's renderer at this point; the entry has to go without the
  // destroyed object being used.
  engine.Destroy(&wall.gameObject());
  Frame();
  Frame();
  EXPECT_TRUE(keeper.AlreadyTransperant.empty());
}

}  // namespace
