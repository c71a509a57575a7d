#include <algorithm>
#include <vector>

#include "content/TestCourse.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

class CrowdRunTest : public testing_support::PhysicsFixture {};

// Forty computer racers wander behind the barrier for two seconds, then run the whole course in
// one long green phase: over blocks, round "CantJump" walls, through each other.
TEST_F(CrowdRunTest, FortyComputerRacersRunFromTheBarrierToTheFinishWithNoneStuckOrFallingThrough) {
  TestCourse course = TestCourse::Build(engine);
  const auto racers = course.SpawnNpcs(40);
  RunFrames(1);
  course.NameRacers();
  ASSERT_EQ(course.race->listAWC.size(), 40u);

  RunFrames(120);
  for (auto* racer : racers) EXPECT_LT(racer->transform().position().z, 0.0f) << "through the barrier";

  course.StartGreenRace();
  struct Track {
    float lowest = 0.0f;
    float bestZ = -100.0f;
    double bestAt = 0.0;        // game time of the last real progress
    double longestStall = 0.0;  // seconds without a metre of progress, before finishing
  };
  std::vector<Track> tracks(racers.size());
  constexpr double kLimit = 60.0;
  double t = 0.0;
  auto walkerOf = [&](size_t i) { return racers[i]->GetComponent<AdvancedWalkerController>(); };
  auto allFinished = [&] {
    for (size_t i = 0; i < racers.size(); ++i)
      if (!walkerOf(i)->IsFinish) return false;
    return true;
  };
  while (t < kLimit && !allFinished()) {
    RunFrames(1);
    t += kFrame;
    for (size_t i = 0; i < racers.size(); ++i) {
      const glm::vec3 p = racers[i]->transform().position();
      Track& track = tracks[i];
      if (walkerOf(i)->IsFinish) continue;
      track.lowest = std::min(track.lowest, p.y);
      if (p.z > track.bestZ + 1.0f) {
        track.bestZ = p.z;
        track.bestAt = t;
      }
      track.longestStall = std::max(track.longestStall, t - track.bestAt);
    }
  }
  EXPECT_LT(t, kLimit) << "not every racer finished";
  for (size_t i = 0; i < racers.size(); ++i) {
    const AdvancedWalkerController& walker = *walkerOf(i);
    EXPECT_TRUE(walker.IsFinish) << walker.NameID << " stopped at z " << racers[i]->transform().position().z;
    EXPECT_NE(walker.currentControllerState, ControllerState::Death) << walker.NameID;
    // A landing may dip the feet below the floor for a step (at most fall speed x 0.02 s); the
    // capsule itself, half a metre up, never goes in.
    EXPECT_GT(tracks[i].lowest, -0.5f) << walker.NameID << " fell into the ground";
    EXPECT_LT(tracks[i].longestStall, 5.0) << walker.NameID << " was stuck";
    EXPECT_GT(racers[i]->transform().position().y, -0.3f) << walker.NameID << " is not standing";
  }
}

}  // namespace
