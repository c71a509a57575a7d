#include "src/race/DroneController.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "tests/race/RaceFixture.h"

namespace {

// A drone hovering at (10, 6, 0) over a race with one racer.
class DroneControllerTest : public testing_support::RaceFixture {
protected:
  void SetUp() override {
    RaceFixture::SetUp();
    auto& body = engine.CreateGameObject("Drone");
    body.transform().SetPosition({10.0f, 6.0f, 0.0f});
    root = &engine.CreateChild(body.transform(), "Root").transform();
    drone = &body.AddComponent<DroneController>();
    drone->tfRoot = root;
  }
  // How far (degrees) the drone's turning part is from looking at a point.
  float OffTarget(const glm::vec3& point) const {
    const glm::vec3 want = glm::normalize(point - root->position());
    return glm::degrees(std::acos(std::min(1.0f, glm::dot(root->forward(), want))));
  }

  engine::Transform* root = nullptr;
  DroneController* drone = nullptr;
};

// The drone turns to the racer itself: its forward axis ends on the racer, from wherever the drone
// hovers, with the world's up kept up.
TEST_F(DroneControllerTest, ATurnEndsLookingAtTheRacerAfterAFifthOfASecond) {
  const glm::vec3 racers[] = {{0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 20.0f}, {-5.0f, 1.0f, -8.0f}};
  auto& racer = engine.CreateGameObject("Racer");
  for (const glm::vec3& at : racers) {
    racer.transform().SetPosition(at);
    drone->LockUpSomeOne(&racer.transform());
    Seconds(0.1);
    EXPECT_GT(OffTarget(at), 1.0f) << "still turning";
    Seconds(0.12);
    EXPECT_LT(OffTarget(at), 0.5f) << at.x << " " << at.z;
    EXPECT_GT(root->up().y, 0.0f);
  }
  drone->LockUpSomeOne(nullptr);  // nobody to look at: the drone stays as it is
  Seconds(0.3);
  EXPECT_LT(OffTarget(racers[2]), 0.5f);
}

// From the end of its first frame the drone picks a racer every 0.1 to 0.2 s of game time and turns
// to it.
TEST_F(DroneControllerTest, TheDroneKeepsTurningToTheRacersTheRacePicks) {
  auto& w = Listed("runner", {0.0f, 0.0f, 10.0f});
  const glm::quat start = root->rotation();
  Steps(4);  // 0.08 s: no draw has come yet
  EXPECT_EQ(root->rotation(), start);
  Seconds(0.4);
  EXPECT_LT(OffTarget(w.transform().position()), 0.5f);
  w.transform().SetPosition({-6.0f, 0.0f, 30.0f});
  // Turns overlap, so the drone is on the racer between turns rather than at any given frame.
  float best = 180.0f;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    best = std::min(best, OffTarget(w.transform().position()));
  }
  EXPECT_LT(best, 2.0f) << "a later draw turns to where the racer is now";
}

}  // namespace
