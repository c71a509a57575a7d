/*
 * Queues key and touch events on the engine's input system, steps the physics and reads back the
 * direction and jump flag that end up on the player racer's CharacterKeyboardInput. Each event
 * needs at least one step after it before its effect can be read.
 */
#include "content/PlayerTouchInput.h"

#include "content/RacerTemplates.h"
#include "engine/input/Input.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

class PlayerTouchInputTest : public testing_support::PhysicsFixture {
protected:
  void SetUp() override {
    // The templates go in first, because the racer is instantiated from a prefab looked up by its
    // path.
    RegisterRacerTemplates(engine);
    Ground();
    racer = &engine.Instantiate(*engine.Prefabs().Find(RacerTemplates::kPlayerPath));
    Steps(10);
  }
  glm::vec2 Direction() const { return racer->GetComponent<CharacterKeyboardInput>()->direction; }
  bool Jumping() const { return racer->GetComponent<CharacterKeyboardInput>()->isJump; }

  // Member initialisers run before SetUp, so the input system is already in the engine when the
  // racer is created.
  engine::Input& input = engine.AddSystem<engine::Input>();
  engine::GameObject* racer = nullptr;
};

TEST_F(PlayerTouchInputTest, HoldingAnyRunControlRunsForwardAndLettingGoStops) {
  for (const char* key : {"mouse0", "up", "w", "space"}) {
    input.QueueKey(key, true);
    Steps(1);
    EXPECT_EQ(Direction(), glm::vec2(0.0f, 1.0f)) << key;
    // No new event arrives during these steps: a held control has to keep the direction without
    // being pressed again.
    Steps(5);
    EXPECT_EQ(Direction(), glm::vec2(0.0f, 1.0f)) << key;
    input.QueueKey(key, false);
    Steps(1);
    EXPECT_EQ(Direction(), glm::vec2(0.0f)) << key;
  }
}

TEST_F(PlayerTouchInputTest, AFingerOnTheScreenRunsUntilItLifts) {
  input.QueueTouch(1, {500.0f, 400.0f}, engine::TouchPhase::Began);
  Steps(1);
  EXPECT_EQ(Direction(), glm::vec2(0.0f, 1.0f));
  input.QueueTouch(1, {520.0f, 420.0f}, engine::TouchPhase::Moved);
  Steps(3);
  EXPECT_EQ(Direction(), glm::vec2(0.0f, 1.0f));
  input.QueueTouch(1, {520.0f, 420.0f}, engine::TouchPhase::Ended);
  Steps(1);
  EXPECT_EQ(Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(Jumping());
}

TEST_F(PlayerTouchInputTest, ASecondFingerOrTheJumpKeyJumps) {
  input.QueueTouch(1, {500.0f, 400.0f}, engine::TouchPhase::Began);
  Steps(2);
  input.QueueTouch(2, {700.0f, 400.0f}, engine::TouchPhase::Began);
  Steps(1);
  EXPECT_TRUE(Jumping());
  input.QueueTouch(2, {700.0f, 400.0f}, engine::TouchPhase::Ended);
  input.QueueTouch(1, {500.0f, 400.0f}, engine::TouchPhase::Ended);
  // Waiting for the take-off and then the landing ends the first jump, so the key press below is
  // tested from the ground.
  auto* walker = racer->GetComponent<AdvancedWalkerController>();
  ASSERT_GT(FramesUntil([&] { return !walker->IsGrounded(); }, 20, kStep), 0);
  ASSERT_GT(FramesUntil([&] { return walker->IsGrounded(); }, 200, kStep), 0);
  Steps(5);
  input.QueueKey("j", true);
  Steps(1);
  EXPECT_TRUE(Jumping());
}

TEST_F(PlayerTouchInputTest, ADirectionSetElsewhereIsLeftAloneWhileNoControlChanges) {
  // Neither the run direction (0, 1) nor the stop (0, 0), so a write of either one would show.
  racer->GetComponent<CharacterKeyboardInput>()->direction = {0.3f, 0.9f};
  Steps(5);
  EXPECT_EQ(Direction(), glm::vec2(0.3f, 0.9f));
}

}  // namespace
