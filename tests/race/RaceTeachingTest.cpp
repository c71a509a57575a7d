// The first race's lesson: shown through the phases until the player has run on green and then
// frozen through a whole red phase, then learned for good.

#include "src/race/RaceTeaching.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

// Adds shortcuts to the two hints, the stored mark and the player's death, so the tests read as a
// sequence of lights.
class RaceTeachingTest : public testing_support::RaceSceneFixture {
protected:
  void SetUp() override {
    // The base must go first, since it builds the scene that is searched next.
    RaceSceneFixture::SetUp();
    auto found = engine.FindObjectsOfType<RaceTeaching>();
    ASSERT_EQ(found.size(), 1u);
    teaching = found.front();
  }
  // Reads the hint's own active flag, which is what the lesson switches to show or hide it.
  bool Hold() const { return teaching->holdHint->activeSelf(); }
  bool Release() const { return teaching->releaseHint->activeSelf(); }
  // Falls back to 0, so a folder where nothing was saved reads as not learned.
  int Stored() { return engine.GetSystem<engine::PlatformServices>()->Prefs().GetInt(RaceTeaching::kPrefKey, 0); }
  bool PlayerDead() const {
    return Tessaly::PlayerController::Instance()->AWC->currentControllerState == ControllerState::Death;
  }

  RaceTeaching* teaching = nullptr;
};

TEST_F(RaceTeachingTest, ACarefulPlayerIsTaughtThroughItsFirstPhasesAndThenTheLessonIsKept) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  RunFrames(2);
  EXPECT_FALSE(Hold() || Release()) << "nothing to do behind the barrier";
  RunUntilLight(true);
  EXPECT_TRUE(Hold());
  EXPECT_FALSE(Release());
  RunUntilLight(false);
  EXPECT_FALSE(Hold());
  EXPECT_TRUE(Release()) << "the first red after running";
  EXPECT_EQ(Stored(), 0) << "not learned before the red phase is lived through";
  // The second green is what completes the lesson: the player ran on the first one and stayed
  // alive through the red between them.
  RunUntilLight(true);
  ASSERT_FALSE(PlayerDead());
  EXPECT_TRUE(teaching->Learned());
  EXPECT_FALSE(Hold() || Release());
  EXPECT_EQ(Stored(), 1);
  RunUntilLight(false);
  EXPECT_FALSE(Hold() || Release()) << "a learned lesson is not shown again";
}

TEST_F(RaceTeachingTest, APlayerShotForRunningInRedHasNotLearnedIt) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>().mode = RaceAutoPlayer::Mode::reckless;
  RunFrames(2);
  RunUntilLight(true);
  RunUntilLight(false);
  EXPECT_TRUE(Release());
  // At most two seconds of red, left as soon as the player dies. The ASSERT after it separates a
  // death that never came from a wrong hint.
  for (int i = 0; i < 60 * 2 && !PlayerDead(); ++i) RunFrames(1);
  ASSERT_TRUE(PlayerDead());
  // One frame for the lesson to see the death and take its hint away.
  RunFrames(1);
  EXPECT_FALSE(Hold() || Release()) << "no lesson over the death";
  EXPECT_FALSE(teaching->Learned());
  EXPECT_EQ(Stored(), 0);
}

TEST_F(RaceTeachingTest, ALessonLearnedInAnEarlierRaceIsNeverShown) {
  // The scene is already built by SetUp, so this works only as long as the lesson reads the mark
  // no earlier than the first frame.
  engine.GetSystem<engine::PlatformServices>()->Prefs().SetInt(RaceTeaching::kPrefKey, 1);
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  RunFrames(2);
  // Green, red, green: the same phases in which the careful player of the first test is taught.
  for (bool green : {true, false, true}) {
    RunUntilLight(green);
    EXPECT_FALSE(Hold() || Release()) << green;
  }
}

}  // namespace
