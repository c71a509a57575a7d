/*
 * Checks the player's racer from its start-up through moving, jumping, finishing, dying and
 * rebirth. Player() builds on the bare walker of the racer fixture and adds what the controller
 * works with: an animation, the switchable models and their outlines. Tests then call the
 * controller's commands or let physics bring it into contact with tagged objects, and read the
 * outcome from the walker's state, the input source and the recording race. Saved data, where a
 * test needs it, has to exist before the player is built.
 */
#include "src/racers/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MeshRenderer.h"
#include "src/racers/AnimationControl.h"
#include "src/racers/ChangeModelController.h"
#include "src/racers/Outline.h"
#include "src/state/DataController.h"
#include "tests/racers/RacerFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

using testing_support::RacerFixture;
using testing_support::RecordingRace;

// A base of its own, listed before the fixture: bases are built in order and destroyed in reverse,
// so the folder exists before the engine and is removed only after the engine is gone.
struct DataHolder {
  engine::tests::TempFolder data;
};

class PlayerControllerTest : public DataHolder, public RacerFixture {
protected:
  // The player's racer: a bare walker with three models, an animator, the model switcher and the
  // player's controller.
  Tessaly::PlayerController& Player(const glm::vec3& at = glm::vec3(0.0f)) {
    auto& walker = Walker(at, "player");
    // Stays open until the return, so the walker's animation and the model list are filled in
    // before the scope closes. Walker() has already closed its own scope by now.
    engine::Engine::BuildScope scope(engine);
    engine::GameObject& model = engine.CreateChild(walker.transform(), "Model");
    model.AddComponent<engine::Animator>().AddState("Idle", 1.0f, true);
    walker.AnimationControl = &walker.gameObject().AddComponent<AnimationControl>();
    auto& models = walker.gameObject().AddComponent<ChangeModelController>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& look = engine.CreateChild(model.transform(), "Look" + std::to_string(i));
      look.AddComponent<engine::MeshRenderer>();
      look.AddComponent<Outline>();
      // The position in this list is the character number: CurrentSelect 1 means Look1 is shown.
      models.ListModel.emplace_back(&look);
    }
    return walker.gameObject().AddComponent<Tessaly::PlayerController>();
  }
  DataController& Data() {
    // The services come first, set up on the temporary folder, so each test starts with no saved
    // data.
    testing_support::AddPlatformServices(engine, data.Path());
    return engine.CreateGameObject("Services").AddComponent<DataController>();
  }
  static AdvancedWalkerController& WalkerOf(const Tessaly::PlayerController& p) { return *p.AWC; }
  static ChangeModelController& ModelsOf(const Tessaly::PlayerController& p) {
    return *p.ChangeModelController;
  }
  static float OutlineWidth(const Tessaly::PlayerController& p) {
    return ModelsOf(p).outLinie->OutlineWidth();
  }
  // A contact with an object, as the physics world hands it over.
  static engine::Collision Touching(engine::GameObject& other) {
    // Only the collider is filled in; the other object must have one, as the boxes do.
    engine::Collision collision;
    collision.collider = other.GetComponent<engine::Collider>();
    return collision;
  }
};

TEST_F(PlayerControllerTest, AtTheStartItIsThePlayerAndWearsTheCharacterLentAfterAnAdvert) {
  Data();  // a fresh install lends character 1 for the first race
  auto& player = Player();
  Steps(1);
  EXPECT_EQ(Tessaly::PlayerController::Instance(), &player);
  EXPECT_FALSE(WalkerOf(player).IsNPC);
  EXPECT_TRUE(player.canDie);
  EXPECT_EQ(ModelsOf(player).CurrentSelect, 1);
  EXPECT_FALSE(ModelsOf(player).ListModel[0]->activeSelf());
  EXPECT_TRUE(ModelsOf(player).ListModel[1]->activeSelf());
  EXPECT_EQ(OutlineWidth(player), 0.0f);
}

TEST_F(PlayerControllerTest, WithNothingLentItWearsTheSelectedCharacter) {
  DataController& data = Data();
  // -1 stands for no lent character, so the choice falls to CurrentChar. Both values are set
  // before the player is built and its first step runs.
  data.CharacterTryByAds = -1;
  data.gameData.CurrentChar = 2;
  auto& player = Player();
  Steps(1);
  EXPECT_EQ(ModelsOf(player).CurrentSelect, 2);
}

TEST_F(PlayerControllerTest, MoveCommandsSetTheInputDirection) {
  auto& player = Player();
  player.OnMove({0.0f, 1.0f});
  EXPECT_EQ(InputOf(WalkerOf(player)).direction, glm::vec2(0.0f, 1.0f));
  player.SetVectorVelocity({0.5f, 0.5f});
  EXPECT_EQ(player.VectorVelocity(), glm::vec2(0.5f, 0.5f));
}

TEST_F(PlayerControllerTest, AJumpRequestHoldsTheKeyForATenthOfASecondAndIsDroppedInTheAir) {
  auto& player = Player();
  Seconds(0.3);
  player.OnJump();
  EXPECT_TRUE(InputOf(WalkerOf(player)).isJump);
  Seconds(0.08);
  EXPECT_TRUE(InputOf(WalkerOf(player)).isJump);
  ASSERT_FALSE(WalkerOf(player).IsGrounded());
  // This request must not restart the tenth of a second. The key went down 0.08 s ago, so 0.04 s
  // later, at 0.12 s, it is up; a restart would have held it until 0.18 s.
  player.OnJump();  // in the air
  Seconds(0.04);
  EXPECT_FALSE(InputOf(WalkerOf(player)).isJump);
  player.OnJump();
  EXPECT_FALSE(InputOf(WalkerOf(player)).isJump);
}

TEST_F(PlayerControllerTest, CrossingTheFinishSetsTheFlagOnce) {
  auto& player = Player();
  auto& finish = TriggerBox("finish", {0.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 1.0f});
  finish.SetTag("FinishTag");
  Seconds(0.2);
  player.OnMove({0.0f, 1.0f});
  // Allows 100 frames of 0.02 s, or 2 s, to run there; the assertion fails if the flag is not set
  // by then.
  ASSERT_GT(FramesUntil([&] { return WalkerOf(player).IsFinish; }, 100, kStep), 0);
  // A second entry, made by hand, must leave the flag set, the steering untouched and the racer
  // alive.
  player.OnTriggerEnter(*finish.GetComponent<engine::Collider>());
  EXPECT_TRUE(WalkerOf(player).IsFinish);
  EXPECT_EQ(player.VectorVelocity(), glm::vec2(0.0f, 1.0f));
  EXPECT_NE(WalkerOf(player).currentControllerState, ControllerState::Death);
}

TEST_F(PlayerControllerTest, RunningIntoADeadlyObstacleKillsThePlayerAndEndsTheRace) {
  auto& race = Race();
  auto& player = Player();
  Box("saw", {0.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 1.0f}).SetTag("DeadTrigger");
  Seconds(0.2);
  player.OnMove({0.0f, 1.0f});
  // Here the physics step itself reports the contact, whereas the tests below pass one in by hand.
  // The single shot comes from the walker's death, the game over from the controller.
  ASSERT_GT(FramesUntil([&] { return WalkerOf(player).currentControllerState == ControllerState::Death; },
                        100, kStep),
            0);
  EXPECT_EQ(race.gameOvers, 1);
  EXPECT_EQ(race.shots.size(), 1u);
  EXPECT_EQ(OutlineWidth(player), 5.0f);
}

TEST_F(PlayerControllerTest, RebirthStandsThePlayerUpAndSparesItFromObstaclesForFiveSeconds) {
  auto& race = Race();
  auto& player = Player();
  // Thirty metres off, out of reach of a player that is never steered, so the only contacts are
  // those the test makes.
  auto& saw = Box("saw", {0.0f, 1.0f, 30.0f}, {1.0f, 1.0f, 1.0f});
  saw.SetTag("DeadTrigger");
  Seconds(0.3);
  // Called directly, without an obstacle: the player dies but no game over is reported, which is
  // why the count is still 0 further down.
  player.OnDeath();
  Seconds(1.0);
  const glm::vec3 lying = player.transform().position();
  player.OnReBorn();
  EXPECT_EQ(WalkerOf(player).currentControllerState, ControllerState::Grounded);
  EXPECT_EQ(WalkerOf(player).GetVelocity(), glm::vec3(0.0f));
  EXPECT_EQ(OutlineWidth(player), 0.0f);
  EXPECT_TRUE(WalkerOf(player).AnimationControl->animator->IsTriggerSet("OnReBorn"));
  // Rebirth happens on the spot; the position is exactly the one it was lying at.
  EXPECT_EQ(player.transform().position(), lying);
  EXPECT_FALSE(player.canDie);

  // 4.9 s after the rebirth the contact is ignored. Another 0.2 s makes 5.1 s, past the five
  // seconds, and the same contact kills.
  Seconds(4.9);
  auto touch = Touching(saw);
  player.OnCollisionEnter(touch);
  EXPECT_EQ(WalkerOf(player).currentControllerState, ControllerState::Grounded);
  EXPECT_EQ(race.gameOvers, 0);
  Seconds(0.2);
  EXPECT_TRUE(player.canDie);
  player.OnCollisionEnter(touch);
  EXPECT_EQ(WalkerOf(player).currentControllerState, ControllerState::Death);
  EXPECT_EQ(race.gameOvers, 1);
}

TEST_F(PlayerControllerTest, ADeadPlayerTouchingAnObstacleAgainChangesNothing) {
  auto& race = Race();
  auto& player = Player();
  auto& saw = Box("saw", {0.0f, 1.0f, 30.0f}, {1.0f, 1.0f, 1.0f});
  saw.SetTag("DeadTrigger");
  Seconds(0.2);
  auto touch = Touching(saw);
  player.OnCollisionEnter(touch);
  // The walker is already dead, so neither the game over nor the shot may be counted twice.
  player.OnCollisionEnter(touch);
  EXPECT_EQ(race.gameOvers, 1);
  EXPECT_EQ(race.shots.size(), 1u);
}

TEST_F(PlayerControllerTest, DanceGoesToTheAnimation) {
  auto& player = Player();
  player.OnDance();
  EXPECT_TRUE(WalkerOf(player).AnimationControl->animator->IsTriggerSet("Dancing2"));
  // No step runs in this test, so the walker has not found the floor yet, and the dance does not
  // change its state.
  EXPECT_EQ(WalkerOf(player).currentControllerState, ControllerState::Falling);
}

}  // namespace
