/*
 * Drives a PathFollower along a short path and checks its position, progress and reports frame by
 * frame. The fixture builds one object with a follower whose callbacks write into the Reports
 * base, and each test then plays, pauses, restarts or destroys it. Frame counts follow from the
 * fixture's path and speed: 3 units at 3 units per second take 60 frames, so changing either one
 * shifts most of the numbers below.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

struct Reports {
  std::vector<int> waypoints;
  int completes = 0;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Reports is the first base and so is destroyed after the engine, which keeps the callbacks'
// target alive as long as the follower exists.
class PathFollowerTest : public Reports, public testing_support::EngineFixture {
protected:
  // The members declared below are initialised before this body runs, so the follower can be set
  // up here.
  PathFollowerTest() {
    engine.AddSystem<TweenSystem>();
    needle.SetPath(Path({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}));  // 3 units long
    needle.SetSpeed(3.0f);
    needle.OnWaypoint([this](int i) { waypoints.push_back(i); });
    needle.OnComplete([this] { ++completes; });
  }

  // Must stay above needle, whose initialiser uses it.
  GameObject& object = engine.CreateGameObject("needle");
  PathFollower& needle = object.AddComponent<PathFollower>();
};

TEST_F(PathFollowerTest, TravelsThePathReportingEachNodeAndTheEndOnce) {
  needle.Play();
  // Play puts the object on the first node at once, before any frame has run.
  ExpectNear(object.transform().position(), {0, 0, 0});
  EXPECT_EQ(needle.WaypointIndex(), 0);
  RunFrames(30);
  EXPECT_NEAR(needle.Progress(), 0.5f, 1e-4f);
  // Half of 3 units is 1.5: one unit to the corner at (1, 0, 0), then half a unit along z.
  ExpectNear(object.transform().position(), {1, 0, 0.5f});
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1}));
  EXPECT_TRUE(needle.IsPlaying());
  RunFrames(30);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(needle.IsComplete());
  EXPECT_FALSE(needle.IsPlaying());
  ExpectNear(object.transform().position(), {0, 0, 1});
  // Further frames after the end must not report it again.
  RunFrames(60);
  EXPECT_EQ(completes, 1);
}

TEST_F(PathFollowerTest, PauseAndResumeKeepItsPlace) {
  needle.Play();
  RunFrames(20);
  needle.Pause();
  const glm::vec3 stopped = object.transform().position();
  const float progress = needle.Progress();
  EXPECT_FALSE(needle.IsPlaying());
  RunFrames(45);
  EXPECT_EQ(object.transform().position(), stopped);
  EXPECT_EQ(needle.Progress(), progress);
  needle.Resume();
  EXPECT_TRUE(needle.IsPlaying());
  RunFrames(1);
  EXPECT_NEAR(needle.Progress(), progress + 1.0f / 60.0f, 1e-4f);
  EXPECT_EQ(FramesUntil([&] { return needle.IsComplete(); }), 39);  // 60 frames of motion in all
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PathFollowerTest, ResumeBeforeAnyPlayStartsFromTheFirstNode) {
  object.transform().SetPosition({5, 5, 5});
  needle.Pause();  // a finger lifted before it ever went down
  // With no run to go on with, Resume acts like Play and takes the full 60 frames.
  needle.Resume();
  ExpectNear(object.transform().position(), {0, 0, 0});
  EXPECT_EQ(FramesUntil([&] { return needle.IsComplete(); }), 60);
}

TEST_F(PathFollowerTest, ReportsEveryNodePassedInOneLongFrame) {
  needle.SetPath(Path({{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {3, 0, 0}}));
  // At 1 unit per second the capped frame covers 1/3 of a unit, which passes the nodes at 0.1, 0.2
  // and 0.3. All of them must be reported, in order, although the object is never placed on them.
  needle.SetSpeed(1.0f);
  needle.Play();
  RunFrames(1, 0.5);  // a frame longer than the cap: 1/3 s of game time
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_NEAR(object.transform().position().x, 1.0f / 3.0f, 1e-4f);
}

TEST_F(PathFollowerTest, RunsOverADurationOnScaledOrRealTime) {
  needle.SetDuration(2.0f);
  needle.Play();
  engine.Time().timeScale = 0.0;
  RunFrames(60);
  EXPECT_EQ(needle.Progress(), 0.0f);

  // The switch to real time is followed by a new Play. Game time is still stopped, so only real
  // time can bring the 2 s, or 120 frames, to an end.
  needle.SetUpdate(true);
  needle.Play();
  EXPECT_EQ(FramesUntil([&] { return needle.IsComplete(); }), 120);
}

TEST_F(PathFollowerTest, PlayStartsOverFromTheFirstNode) {
  needle.Play();
  RunFrames(40);
  waypoints.clear();
  needle.Play();
  ExpectNear(object.transform().position(), {0, 0, 0});
  EXPECT_EQ(waypoints, (std::vector<int>{0}));
  // A full 60 frames, not the 20 that were left. The abandoned run reports no completion, so the
  // count below is 1.
  EXPECT_EQ(FramesUntil([&] { return needle.IsComplete(); }), 60);
  EXPECT_EQ(completes, 1);
}

TEST_F(PathFollowerTest, ResumeAfterItsTweensWereKilledGoesOnFromItsPlace) {
  needle.Play();
  RunFrames(30);
  // The follower's tween is registered under the object's transform, so killing by that key stops
  // it without the follower being told.
  EXPECT_EQ(engine.GetSystem<TweenSystem>()->Kill(&object.transform()), 1);
  RunFrames(10);
  EXPECT_NEAR(needle.Progress(), 0.5f, 1e-4f);
  // The follower keeps its own progress, so Resume needs just the remaining 30 frames.
  needle.Resume();
  EXPECT_EQ(FramesUntil([&] { return needle.IsComplete(); }), 30);
}

TEST_F(PathFollowerTest, StopsQuietlyWhenItsObjectIsDestroyed) {
  needle.Play();
  RunFrames(10);
  engine.Destroy(&object);
  RunFrames(100);
  EXPECT_EQ(completes, 0);
  // No tween may stay behind for the destroyed object.
  EXPECT_EQ(engine.GetSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST_F(PathFollowerTest, AWaypointCallbackMayRestartThePath) {
  int restarts = 0;
  // Replaces the callback set by the fixture, so it has to record the nodes itself.
  needle.OnWaypoint([this, &restarts](int i) {
    waypoints.push_back(i);
    // The counter is touched only at node 2, and only the first visit restarts; otherwise the path
    // would never end.
    if (i == 2 && restarts++ == 0) needle.Play();
  });
  needle.Play();
  // Node 2 lies 2 units along, reached after 40 frames, and the restarted run takes another 60.
  EXPECT_EQ(FramesUntil([&] { return needle.IsComplete(); }), 100);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 0, 1, 2, 3}));
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace engine
