/*
 * Checks the race's death tally on the real small course with one player and four computer racers.
 * A hand-made collision with the saw stands for an obstacle death, a clock forced to its last tick
 * for a time-out, and moving in red for a laser death. All of them end in race->deathsByCause,
 * which Expect compares as a whole, so a death booked under the wrong cause fails as well.
 */
#include <vector>

#include "content/TestCourse.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/NPCController.h"
#include "src/racers/PlayerController.h"
#include "tests/race/CourseRaceFixture.h"

namespace {

// The race counts its deaths by cause: laser, obstacle and time-out, each death once.
class DeathCountsTest : public testing_support::CourseRaceFixture {
protected:
  void SetUp() override {
    CourseRaceFixture::SetUp();
    // The tag is set before the frames run. The touches are delivered by hand, so the saw can
    // stand far down the course at z = 200.
    saw = &Box("saw", {0.0f, 1.0f, 200.0f}, {1.0f, 1.0f, 1.0f});
    saw->SetTag("DeadTrigger");
    RunFrames(2);
    Real(5.1);  // past the start countdown
  }
  engine::Collision TouchSaw() {
    engine::Collision collision;
    collision.collider = saw->GetComponent<engine::Collider>();
    return collision;
  }
  void NpcTouchesSaw(size_t index) {
    auto touch = TouchSaw();
    npcs[index]->GetComponent<NPCController>()->OnCollisionEnter(touch);
  }
  void Expect(int laser, int obstacle, int timeout) const {
    EXPECT_EQ(race->deathsByCause.laser, laser);
    EXPECT_EQ(race->deathsByCause.obstacle, obstacle);
    EXPECT_EQ(race->deathsByCause.timeout, timeout);
  }

  engine::GameObject* saw = nullptr;
};

TEST_F(DeathCountsTest, ObstacleDeathsOfPlayerAndComputerRacersCountOnceEach) {
  Expect(0, 0, 0);
  NpcTouchesSaw(0);
  NpcTouchesSaw(0);  // already dead: not a second death
  auto touch = TouchSaw();
  player->GetComponent<Tessaly::PlayerController>()->OnCollisionEnter(touch);
  Expect(0, 2, 0);
}

TEST_F(DeathCountsTest, TimeOutCountsOnlyTheRacersStillAlive) {
  NpcTouchesSaw(1);
  // One second left means this single tick reaches zero. Of the five racers one is already dead,
  // which leaves four time-outs.
  race->GameTime = 1;
  race->OnTick();
  Expect(0, 1, 4);
}

TEST_F(DeathCountsTest, MovingInRedCountsALaserDeath) {
  player->GetComponent<CharacterKeyboardInput>()->direction = {0.0f, 1.0f};
  // Cuts the current green phase to half a second. The loop then waits at most 600 frames for the
  // red to begin.
  race->TimeRemainToStop = 0.5f;
  for (int i = 0; i < 600 && race->TimeRemainToMove <= 0.0f; ++i) RunFrames(1);
  Real(0.45);
  ASSERT_EQ(player->GetComponent<AdvancedWalkerController>()->currentControllerState, ControllerState::Death);
  // The tally covers the computer racers as well, so one of them shot in the same red would raise
  // it above one.
  EXPECT_GE(race->deathsByCause.laser, 1);
  EXPECT_EQ(race->deathsByCause.obstacle, 0);
  EXPECT_EQ(race->deathsByCause.timeout, 0);
}

}  // namespace
