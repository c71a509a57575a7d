/*
 * Checks the decisions of computer racers, which act by writing a direction and a jump request
 * into the same input component that other racers use. What they decide depends on the race's
 * status, on whether moving is allowed, on the seconds of green left and on a ray that looks for
 * obstacles ahead. Time2Action holds the time until the next decision. Random choices are checked
 * by drawing thousands of them and comparing shares, with the timer and the jump request reset
 * between draws where they would get in the way.
 */
#include "src/racers/NPCController.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;
using testing_support::RecordingRace;

class NPCControllerTest : public RacerFixture {
protected:
  void SetUp() override {
    race = &Race();
    // Until a test opens the race the computer racers stand still.
    race->GameStatus = GAME_STATUS::gameOver;
  }
  NPCController& Npc(const glm::vec3& at = glm::vec3(0.0f)) {
    auto& walker = Walker(at, "npc");
    return walker.gameObject().AddComponent<NPCController>();
  }
  static CharacterKeyboardInput& InputOf(const NPCController& npc) { return *npc.CharacterInput; }
  // Opens the race with the given seconds of green left. It also turns the permission to move on,
  // so a test that wants it off has to clear it after this call.
  void Green(float remain) {
    race->GameStatus = GAME_STATUS::playing;
    race->IsBossAllowMoving = true;
    race->TimeRemainToStop = remain;
  }
  // Clears a jump request so that the next decision can make its own.
  static void ForgetJump(NPCController& npc) {
    // Clearing the flag alone is not enough: a ReleaseJump still pending from the old request
    // could run later, against a newer one.
    InputOf(npc).isJump = false;
    npc.CancelInvoke("ReleaseJump");
  }
  engine::GameObject& Obstacle(const glm::vec3& at, const glm::vec3& size, const char* tag = nullptr) {
    // Puts the block on the layer that the look-ahead sees. Without a tag it counts as an obstacle
    // that can be jumped.
    auto& block = Box("obstacle", at, size, NPCController::kObstacleLayer);
    if (tag) block.SetTag(tag);
    return block;
  }

  RecordingRace* race = nullptr;
};

TEST_F(NPCControllerTest, AtTheStartItMarksItselfAComputerRacerAndPicksASide) {
  int left = 0;
  for (int i = 0; i < 20; ++i) Npc({static_cast<float>(i) * 1.5f - 15.0f, 0.0f, 0.0f});
  Steps(1);
  for (auto* npc : engine.FindObjectsOfType<NPCController>()) {
    EXPECT_TRUE(InputOf(*npc).isNPC);
    EXPECT_TRUE(npc->AWC->IsNPC);
    ASSERT_TRUE(npc->LeftRight == -1 || npc->LeftRight == 1);
    left += npc->LeftRight == -1 ? 1 : 0;
  }
  // The side is drawn at random. If both are equally likely, twenty racers all on one side would
  // come up about twice in a million runs.
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 20);
}

// With no obstacle ahead, the in-race decision by how much green is left.
TEST_F(NPCControllerTest, InRaceDecisionsDrawTheirSharesWithAFixedSeed) {
  struct Case {
    bool allowed;
    float remain;
    double runShare;   // decisions that run
    double jumpShare;  // decisions that also jump
    bool newDelay;     // the decision sets a delay of 0.1 to 0.3 s
  };
  const Case cases[] = {
      {true, 5.0f, 1.0, 0.05, true},
      {true, 0.5f, 1.0, 0.0, false},
      {true, 0.05f, 0.15, 0.0, false},
      {false, 5.0f, 0.0, 0.0, true},
  };
  auto& npc = Npc();
  Seconds(0.3);
  ASSERT_TRUE(npc.AWC->IsGrounded());
  constexpr int kDecisions = 20000;
  for (const auto& c : cases) {
    Green(c.remain);
    // Has to follow Green(), which has just turned the permission on. The last case shows that
    // without it even 5 s of green make no racer run.
    race->IsBossAllowMoving = c.allowed;
    int runs = 0, jumps = 0;
    for (int i = 0; i < kDecisions; ++i) {
      // An expired timer forces a fresh decision on each pass; a running one would keep the old
      // direction and spoil the shares.
      npc.Time2Action = 0.0f;
      npc.GetActionInGame();
      const glm::vec2 d = InputOf(npc).direction;
      EXPECT_EQ(d, npc.dir);
      if (d != glm::vec2(0.0f)) {
        ++runs;
        ASSERT_TRUE(d.x >= -0.2f && d.x <= 0.2f && d.y >= 0.7f && d.y <= 1.0f) << d.x << "," << d.y;
      }
      if (InputOf(npc).isJump) ++jumps;
      ForgetJump(npc);
      // Where no new delay is set, the timer stays run out, so the racer decides again at the next
      // chance instead of holding its choice.
      if (c.newDelay)
        ASSERT_TRUE(npc.Time2Action >= 0.1f && npc.Time2Action <= 0.3f);
      else
        ASSERT_LE(npc.Time2Action, 0.0f);
    }
    // The margins are wide enough for chance: for a share of 0.15 over 20000 draws the standard
    // deviation is about 0.0025, a quarter of the 0.01 allowed.
    EXPECT_NEAR(runs / double(kDecisions), c.runShare, 0.01) << c.remain << " allowed " << c.allowed;
    EXPECT_NEAR(jumps / double(kDecisions), c.jumpShare, 0.005) << c.remain << " allowed " << c.allowed;
  }
}

TEST_F(NPCControllerTest, AnUnexpiredDecisionIsKept) {
  auto& npc = Npc();
  Seconds(0.3);
  Green(5.0f);
  // No race decision could produce this direction, as those go forward by at least 0.7, so finding
  // it unchanged proves that nothing was drawn.
  InputOf(npc).direction = {0.3f, 0.4f};
  npc.Time2Action = 1.0f;
  npc.GetActionInGame();
  EXPECT_EQ(InputOf(npc).direction, glm::vec2(0.3f, 0.4f));
  // The call still counts the delay down, even though it decides nothing.
  EXPECT_LT(npc.Time2Action, 1.0f);
}

TEST_F(NPCControllerTest, BeforeTheStartAndAfterTheFinishItWanders) {
  auto& npc = Npc();
  Seconds(0.3);
  Green(5.0f);
  // Being finished outweighs the green light set above: the racer wanders instead of racing.
  npc.AWC->IsFinish = true;
  int jumps = 0;
  constexpr int kDecisions = 20000;
  for (int i = 0; i < kDecisions; ++i) {
    npc.Time2Action = 0.0f;
    npc.GetActionInGame();
    const glm::vec2 d = InputOf(npc).direction;
    ASSERT_TRUE(d.x >= -1.0f && d.x <= 1.0f && d.y >= -0.1f && d.y <= 1.0f);
    ASSERT_TRUE(npc.Time2Action >= 1.0f && npc.Time2Action <= 2.0f);
    jumps += InputOf(npc).isJump ? 1 : 0;
    ForgetJump(npc);
  }
  EXPECT_NEAR(jumps / double(kDecisions), 0.4, 0.015);

  // The start countdown: a new wander only once the current one has run out.
  npc.Time2Action = 0.5f;
  // Far outside the range of a wander, so the value shows clearly whether a new direction was
  // drawn.
  InputOf(npc).direction = glm::vec2(9.0f);
  npc.GetAction();
  EXPECT_EQ(InputOf(npc).direction, glm::vec2(9.0f));
  npc.Time2Action = 0.0f;
  npc.GetAction();
  EXPECT_NE(InputOf(npc).direction, glm::vec2(9.0f));
}

TEST_F(NPCControllerTest, TheRoutineFollowsTheRaceStatusAndContinueGameRestartsIt) {
  // Set before the racer exists, so that its routine begins in the start countdown.
  race->GameStatus = GAME_STATUS::wait2Play;
  auto& npc = Npc();
  Seconds(0.5);
  EXPECT_EQ(npc.RunningCoroutineCount(), 1);
  EXPECT_GT(npc.Time2Action, 0.0f);  // wandering, 1 to 2 s per direction
  Green(5.0f);
  Steps(1);
  // A wander lasts at least 1 s and only half a second has passed, so a delay this short one step
  // later shows that the switch to racing drops the rest of the wander.
  EXPECT_LE(npc.Time2Action, 0.3f);  // racing: re-decides every 0.1 to 0.3 s
  EXPECT_GE(InputOf(npc).direction.y, 0.7f);

  race->GameStatus = GAME_STATUS::waitContinue;
  Steps(1);
  // The routine ends here instead of idling, so the last direction stays in the input until
  // ContinueGame() starts a new routine.
  EXPECT_EQ(npc.RunningCoroutineCount(), 0);
  const glm::vec2 kept = InputOf(npc).direction;
  Seconds(1.0);
  EXPECT_EQ(InputOf(npc).direction, kept);

  // The status goes back first, because the routine ends under waitContinue.
  race->GameStatus = GAME_STATUS::playing;
  npc.ContinueGame();
  npc.ContinueGame();  // a second restart replaces the first
  EXPECT_EQ(npc.RunningCoroutineCount(), 1);
  Seconds(1.0);
  EXPECT_NE(InputOf(npc).direction, kept);
}

TEST_F(NPCControllerTest, ACantJumpWallAheadMakesItStepAsideAndWallsBesideItFlipTheSide) {
  struct Case {
    bool wallLeft;
    bool wallRight;
    bool flipped;
  };
  // The side flips when exactly one neighbouring wall is there, whichever way the racer was
  // leaning; with walls on both sides it stays as it was.
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
  float x = -15.0f;
  for (const auto& c : cases) {
    auto& npc = Npc({x, 0.0f, 0.0f});
    // The near face is at z = 1.0, within the ray's reach of 1.5 m. The side walls likewise begin
    // 1.0 m from the racer's middle.
    Obstacle({x, 1.0f, 1.2f}, {1.0f, 3.0f, 0.4f}, "CantJump");
    if (c.wallLeft) Obstacle({x - 1.2f, 1.0f, 0.0f}, {0.4f, 3.0f, 1.0f}, "CantJump");
    if (c.wallRight) Obstacle({x + 1.2f, 1.0f, 0.0f}, {0.4f, 3.0f, 1.0f}, "CantJump");
    x += 10.0f;
    // From the second case on the race is already playing, so it is the withdrawn permission that
    // keeps the racers still while the new one lands.
    race->IsBossAllowMoving = false;
    Seconds(0.3);
    Green(5.0f);
    const int before = npc.LeftRight;
    npc.CheckObstacle();
    EXPECT_EQ(npc.LeftRight, c.flipped ? -before : before) << c.wallLeft << c.wallRight;
    const glm::vec2 d = InputOf(npc).direction;
    EXPECT_EQ(d, npc.dir);
    EXPECT_EQ(d.y, 0.0f);
    // Multiplying by the side makes the value positive for either direction: with LeftRight at -1,
    // a step of -0.8 gives 0.8. The racer therefore moves towards the side chosen after the flip.
    EXPECT_GE(d.x * static_cast<float>(npc.LeftRight), 0.67f);
    EXPECT_LE(d.x * static_cast<float>(npc.LeftRight), 0.9f);
    EXPECT_FLOAT_EQ(npc.Time2Action, 0.1f);
    EXPECT_FALSE(InputOf(npc).isJump);
  }
}

TEST_F(NPCControllerTest, SideWallsThatCanBeJumpedDoNotFlipTheSide) {
  auto& npc = Npc();
  Obstacle({0.0f, 1.0f, 1.2f}, {1.0f, 3.0f, 0.4f}, "CantJump");
  // On the right layer but without the CantJump tag, which is the one difference from the walls
  // that flip the side.
  Obstacle({-1.2f, 1.0f, 0.0f}, {0.4f, 3.0f, 1.0f});
  race->IsBossAllowMoving = false;
  Seconds(0.3);
  Green(5.0f);
  const int before = npc.LeftRight;
  npc.CheckObstacle();
  EXPECT_EQ(npc.LeftRight, before);
}

// An obstacle ahead, by how much green is left: the share of jumps and of stops.
TEST_F(NPCControllerTest, AnObstacleAheadIsJumpedOrStoppedAtAsTheTimeLeftSays) {
  struct Case {
    float remain;
    const char* tag;
    double jumpShare;
    double stopShare;
    float delay;
  };
  // With plenty of green a jump is likely, with little a stop, tagged or not, and at 0.6 s the
  // racer does neither and keeps running. The missing 5 % in the first three rows also run on.
  const Case cases[] = {
      {5.0f, nullptr, 0.95, 0.0, 0.3f},
      {0.2f, nullptr, 0.0, 0.95, 0.3f},
      {0.2f, "CantJump", 0.0, 0.95, 0.3f},
      {0.6f, nullptr, 0.0, 0.0, 0.3f},
  };
  auto& npc = Npc();
  Obstacle({0.0f, 0.2f, 1.2f}, {2.0f, 1.0f, 0.4f});
  // Takes the box made last, so no other box may be created between the obstacle and this line.
  auto& block = *engine.FindObjectsOfType<engine::BoxCollider>().back();
  race->IsBossAllowMoving = false;
  Seconds(0.3);
  for (const auto& c : cases) {
    // One block serves all cases, so the tag of the case before has to be overwritten even where
    // none is wanted.
    block.gameObject().SetTag(c.tag ? c.tag : "Untagged");
    Green(c.remain);
    int jumps = 0, stops = 0;
    constexpr int kTries = 4000;
    for (int i = 0; i < kTries; ++i) {
      npc.CheckObstacle();
      const glm::vec2 d = InputOf(npc).direction;
      // A stop is a direction of exactly zero. It cannot be mixed up with running on, which goes
      // forward by at least 0.67.
      if (d == glm::vec2(0.0f))
        ++stops;
      else
        ASSERT_TRUE(d.x >= -0.2f && d.x <= 0.2f && d.y >= 0.67f && d.y <= 0.9f);
      jumps += InputOf(npc).isJump ? 1 : 0;
      ASSERT_FLOAT_EQ(npc.Time2Action, c.delay);
      ForgetJump(npc);
    }
    EXPECT_NEAR(jumps / double(kTries), c.jumpShare, 0.015) << c.remain;
    EXPECT_NEAR(stops / double(kTries), c.stopShare, 0.015) << c.remain;
  }
}

TEST_F(NPCControllerTest, TheLookAheadDoesNothingWhileTheDollLooksOrWithNothingAhead) {
  auto& npc = Npc();
  Obstacle({0.0f, 1.0f, 1.2f}, {1.0f, 3.0f, 0.4f});
  Obstacle({3.0f, 1.0f, 2.0f}, {1.0f, 3.0f, 0.4f});  // out of reach, to the side
  Seconds(0.3);
  race->GameStatus = GAME_STATUS::playing;
  race->TimeRemainToStop = 5.0f;
  race->IsBossAllowMoving = false;
  // A value that no decision sets, as the longest delay is 2 s, so finding it unchanged means that
  // the look-ahead did nothing.
  npc.Time2Action = 7.0f;
  npc.CheckObstacle();
  EXPECT_EQ(npc.Time2Action, 7.0f);
  // In line with the second block, so that only the distance keeps it from being seen.
  npc.transform().SetPosition({3.0f, 0.0f, -3.0f});  // 5 m short of the second block
  race->IsBossAllowMoving = true;
  npc.CheckObstacle();
  EXPECT_EQ(npc.Time2Action, 7.0f);
}

// The look-ahead is a ray 1.5 m long that sees layer 10 only.
TEST_F(NPCControllerTest, TheLookAheadReachesOneAndAHalfMetresAndSeesOnlyLayerTen) {
  struct Case {
    float gap;  // from the racer to the obstacle's near face, metres
    int layer;
    bool seen;
  };
  // The gaps lie just on either side of the 1.5 m reach, and layers 9 and 11 are the direct
  // neighbours of the one that counts.
  const Case cases[] = {{1.4f, 10, true}, {1.6f, 10, false}, {0.6f, 0, false},
                        {0.6f, 9, false}, {0.6f, 11, false}, {0.6f, 10, true}};
  float x = -18.0f;
  for (const Case& c : cases) {
    auto& npc = Npc({x, 0.0f, 0.0f});
    // Half the block's depth is added to the gap: for 1.4 m the centre is at 1.6 and the near face
    // at 1.4.
    Box("block", {x, 1.0f, c.gap + 0.2f}, {1.0f, 3.0f, 0.4f}, c.layer);
    x += 6.0f;
    race->IsBossAllowMoving = false;
    Seconds(0.3);
    Green(0.6f);  // an obstacle seen now sets a 0.3 s decision
    npc.Time2Action = 7.0f;
    npc.CheckObstacle();
    EXPECT_EQ(npc.Time2Action != 7.0f, c.seen) << c.gap << " m, layer " << c.layer;
  }
}

TEST_F(NPCControllerTest, ReEnteringTheFinishWandersForwardAndADeadlyObstacleKillsOnce) {
  auto& npc = Npc();
  // The finish and the saw stand 30 m away in opposite directions, so the racer meets neither by
  // itself and the callbacks below are the only contacts.
  auto& finish = TriggerBox("finish", {0.0f, 1.0f, 30.0f}, {4.0f, 2.0f, 1.0f});
  finish.SetTag("FinishTag");
  auto& saw = Box("saw", {0.0f, 1.0f, -30.0f}, {1.0f, 1.0f, 1.0f});
  saw.SetTag("DeadTrigger");
  Seconds(0.3);
  auto& trigger = *finish.GetComponent<engine::Collider>();
  npc.OnTriggerEnter(trigger);
  EXPECT_TRUE(npc.AWC->IsFinish);
  for (int i = 0; i < 200; ++i) {
    // The first entry marked the racer as finished, each further one draws a wander. Unlike the
    // wander on the timer, which may go back by up to 0.1, this one does not go backwards.
    npc.OnTriggerEnter(trigger);
    const glm::vec2 d = InputOf(npc).direction;
    ASSERT_TRUE(d.y >= 0.0f && d.y <= 1.0f && d.x >= -1.0f && d.x <= 1.0f);
    ForgetJump(npc);
  }
  // Built by hand with just the collider filled in, which is enough for the racer to read the tag
  // of what it touched.
  engine::Collision touch;
  touch.collider = saw.GetComponent<engine::Collider>();
  npc.OnCollisionEnter(touch);
  npc.OnCollisionEnter(touch);
  EXPECT_EQ(npc.AWC->currentControllerState, ControllerState::Death);
  // Two touches but one shot: a racer that is already dead is not killed again. The death of a
  // computer racer does not end the race either.
  EXPECT_EQ(race->shots.size(), 1u);
  EXPECT_EQ(race->gameOvers, 0);
}

}  // namespace
