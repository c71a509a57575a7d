#include <vector>

#include "content/TestCourse.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeState.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/PlayerController.h"
#include "tests/race/CourseRaceFixture.h"

namespace {

// A whole race on the test course: the real start, light phases and game-over step, with the
// player and four computer racers.
class RaceScenarioTest : public testing_support::CourseRaceFixture {
protected:
  AdvancedWalkerController& PlayerWalker() { return *player->GetComponent<AdvancedWalkerController>(); }
  /// Runs until the doll starts a red phase (IsBossAllowMoving still true during the head turn).
  void UntilRedStarts() {
    for (int i = 0; i < 600 && race->TimeRemainToMove <= 0.0f; ++i) RunFrames(1);
  }
};

TEST_F(RaceScenarioTest, RacersAreNamedOneFrameInAndTheBarrierOpensAfterFiveSeconds) {
  RunFrames(2);
  EXPECT_EQ(race->listAWC.size(), 5u);
  EXPECT_EQ(race->PlayerRanking.size(), 5u);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::wait2Play);
  EXPECT_EQ(race->GameTime, 5);
  EXPECT_TRUE(course.barrier->activeSelf());
  Real(4.9);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::wait2Play);
  Real(0.2);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::playing);
  EXPECT_EQ(race->GameTime, 30);
  EXPECT_FALSE(course.barrier->activeSelf());
  EXPECT_TRUE(race->IsBossAllowMoving);
}

TEST_F(RaceScenarioTest, NobodyDiesInTheFirstFourTenthsOfRedThenARunnerIsShot) {
  RunFrames(2);
  Real(5.1);
  auto& input = *PlayerWalker().GetComponent<CharacterKeyboardInput>();
  input.direction = {0.0f, 1.0f};
  race->TimeRemainToStop = 0.5f;  // a short green, so red comes soon
  UntilRedStarts();
  ASSERT_GT(race->TimeRemainToMove, 0.0f);
  Real(0.35);
  EXPECT_TRUE(race->IsBossAllowMoving);
  EXPECT_NE(PlayerWalker().currentControllerState, ControllerState::Death);
  Real(0.1);
  EXPECT_FALSE(race->IsBossAllowMoving);
  EXPECT_EQ(PlayerWalker().currentControllerState, ControllerState::Death);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 0.5);
}

TEST_F(RaceScenarioTest, ContinueOfferAddsTenSecondsAndIsOfferedAgainAfterASecondDeath) {
  RunFrames(2);
  Real(5.1);
  race->GameTime = 7;
  PlayerWalker().OnDeath();
  race->OnGameOver();
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 0.5);
  Real(4.9);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  Real(0.2);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::waitContinue);
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 1.0);
  EXPECT_TRUE(race->Continue->activeSelf());
  EXPECT_EQ(race->txtWaitContinue->text, "5");

  race->DoContinue();
  EXPECT_EQ(race->GameStatus, GAME_STATUS::playing);
  EXPECT_EQ(race->GameTime, 17);
  EXPECT_FALSE(race->Continue->activeSelf());
  EXPECT_NE(PlayerWalker().currentControllerState, ControllerState::Death);
  EXPECT_TRUE(race->IsBossAllowMoving) << "the lights turn green again";

  RunFrames(2);
  PlayerWalker().OnDeath();
  race->OnGameOver();
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 0.5) << "a second continue is offered";
  Real(5.1);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::waitContinue);
  for (int i = 0; i < 6; ++i) race->OnTick();
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  EXPECT_TRUE(race->Gameover->activeSelf());
  EXPECT_EQ(race->lastLevelEvent, "Level_3:lose");
}

TEST_F(RaceScenarioTest, TimeOutKillsEveryRacerStillRunningAndOffersTheContinue) {
  RunFrames(2);
  Real(5.1);
  race->GameTime = 1;
  race->OnTick();
  for (auto& w : race->listAWC) EXPECT_EQ(w->currentControllerState, ControllerState::Death) << w->NameID;
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 0.5);
}

}  // namespace
