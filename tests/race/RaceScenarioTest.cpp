/*
 * Plays races on the test course through start, light phases, death, continue and loss, and checks
 * the state of the controller at each step. Tests advance by frames or by real seconds, and
 * shorten waits by writing the controller's clocks or calling its OnTick directly. Real time
 * matters here: a death halves the time scale, so anything that runs on game time then takes twice
 * as long. Checks come just before and just after a deadline to pin down when a change happens.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/TestCourse.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeState.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/race/LeaderBoardController.h"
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
    // A positive TimeRemainToMove marks the red phase. The loop gives up after 600 frames, so a
    // caller has to assert that red really came.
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
  // The two checks enclose the five-second countdown: about 4.9 s in, the barrier still holds, and
  // about 5.1 s in, the race is open. GameTime then changes from the countdown's 5 to the race's
  // 30.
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
  // Holds the stick forward for the rest of the test, so the player is still running when red
  // comes.
  input.direction = {0.0f, 1.0f};
  race->TimeRemainToStop = 0.5f;  // a short green, so red comes soon
  UntilRedStarts();
  ASSERT_GT(race->TimeRemainToMove, 0.0f);
  // Checks at 0.35 s and 0.45 s enclose the 0.4 s of grace: the runner lives through the first and
  // is dead by the second.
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
  // A known remaining time makes the gain visible: 7 + 10 gives the 17 expected after the
  // continue.
  race->GameTime = 7;
  PlayerWalker().OnDeath();
  race->OnGameOver();
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 0.5);
  // The wait for the offer is in real seconds: at half speed only about 2.5 s of game time pass
  // before it appears.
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
  // Six direct ticks outlast the offer's countdown from 5, so the unanswered offer turns into a
  // loss without waiting in real time.
  for (int i = 0; i < 6; ++i) race->OnTick();
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  EXPECT_TRUE(race->Gameover->activeSelf());
  EXPECT_EQ(race->lastLevelEvent, "Level_3:lose");
}

// Angle between two rotations, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, hence
  // the doubling: 0.5 gives 60 degrees, so 120. The absolute value is needed because q and -q are
  // the same rotation, and the cap at 1 keeps rounding from pushing acos out of its range into
  // NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The camera rig and the live board through a death, a continue and a loss: the board slides in
// to (61, -381) at each start of the phases and out to (550, -381) on the loss, each over 1 s; the
// close-up goes to (0, 0, -3.67) turned (15.18, 0.01, 0) over 0.3 s of game time, which the half
// speed makes 0.6 s; the continue brings the rig back to (0, 0, -7.12) turned (0, 0.01, 0).
TEST_F(RaceScenarioTest, TheCameraAndBoardTakeTheirPlacesThroughDeathContinueAndLoss) {
  auto& rig = engine.CreateGameObject("CamTransform");
  rig.transform().SetLocalPosition({0.0f, 0.0f, -7.12f});
  // The rig and the board are handed over before the first frame runs, so the race moves these
  // objects from its start.
  race->CamTransform = &rig.transform();
  auto& panel = engine.CreateGameObject("LeaderBoard");
  engine::RectTransform& board = engine::RectTransform::Of(panel);
  board.SetAnchoredPosition({550.0f, -381.0f});
  race->LeaderBoardController = &panel.AddComponent<LeaderBoardController>();
  auto expectRig = [&](const glm::vec3& position, const glm::vec3& euler, const char* when) {
    EXPECT_LT(glm::distance(rig.transform().localPosition(), position), 1e-3f) << when;
    EXPECT_LT(AngleBetween(rig.transform().localRotation(), engine::QuatFromEuler(euler)), 0.05f) << when;
  };
  auto expectBoard = [&](const glm::vec2& at, const char* when) {
    EXPECT_LT(glm::distance(board.anchoredPosition(), at), 1e-3f) << when;
  };

  RunFrames(2);
  Real(5.0);  // the race opens: the board comes in
  Real(0.9);
  EXPECT_GT(glm::distance(board.anchoredPosition(), glm::vec2(61.0f, -381.0f)), 1.0f) << "slides for 1 s";
  Real(0.2);
  expectBoard({61.0f, -381.0f}, "race start");

  PlayerWalker().OnDeath();
  race->OnGameOver();
  // Half a second at half speed is 0.25 s of game time, short of the 0.3 s move. With the next
  // 0.15 s it is 0.325 s, and the close-up is in place.
  Real(0.5);
  EXPECT_GT(glm::distance(rig.transform().localPosition(), glm::vec3(0.0f, 0.0f, -3.67f)), 1e-3f)
      << "the close-up runs on game time";
  Real(0.15);
  expectRig({0.0f, 0.0f, -3.67f}, {15.18f, 0.01f, 0.0f}, "close-up");
  Real(4.5);
  ASSERT_EQ(race->GameStatus, GAME_STATUS::waitContinue);

  // Puts the board outside by hand. It is still at its race position from the start, so without
  // this the later check would pass even if the continue did not move it.
  board.SetAnchoredPosition({550.0f, -381.0f});
  race->DoContinue();
  // The game is back at full speed by now, so 0.35 s is enough for the rig's return. The board's
  // slide of 1 s needs the further 0.7 s.
  Real(0.35);
  expectRig({0.0f, 0.0f, -7.12f}, {0.0f, 0.01f, 0.0f}, "back to the race");
  Real(0.7);
  expectBoard({61.0f, -381.0f}, "continue");

  RunFrames(2);
  PlayerWalker().OnDeath();
  race->OnGameOver();
  Real(5.1);
  for (int i = 0; i < 6; ++i) race->OnTick();
  ASSERT_TRUE(race->Gameover->activeSelf());
  // Slightly longer than the 1 s slide out that the loss starts.
  Real(1.05);
  expectBoard({550.0f, -381.0f}, "loss");
}

TEST_F(RaceScenarioTest, TimeOutKillsEveryRacerStillRunningAndOffersTheContinue) {
  RunFrames(2);
  Real(5.1);
  // With one second left, a single tick runs the clock out.
  race->GameTime = 1;
  race->OnTick();
  // listAWC holds the player as well as the computer racers, so the time-out has to kill them all.
  for (auto& w : race->listAWC) EXPECT_EQ(w->currentControllerState, ControllerState::Death) << w->NameID;
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  EXPECT_DOUBLE_EQ(engine.Time().timeScale, 0.5);
}

}  // namespace
