/*
 * Follows the racer's animation through running, jumping, death, rebirth and dancing by steering
 * the player's racer and reading the animator's state name after a few physics steps. The model
 * hangs below the racer's own transform, so its lift in the death clip and the sinking of the body
 * are measured separately and added. A last test samples the clips directly, with no engine.
 */
#include <string>

#include "content/RacerClips.h"
#include "content/RacerTemplates.h"
#include "content/TestCourse.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CharacterKeyboardInput.h"
#include "src/racers/PlayerController.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

// The racer's animator graph and clips, on the player's racer, steered by hand.
class RacerAnimationTest : public testing_support::PhysicsFixture {
protected:
  void SetUp() override {
    course = TestCourse::Build(engine, TestCourse::Options{20.0f, 24.0f, false, false});
    racer = &course.SpawnPlayer();
    walker = racer->GetComponent<AdvancedWalkerController>();
    input = racer->GetComponent<CharacterKeyboardInput>();
    // The animator sits on the model's object, not on the racer's root.
    animator = walker->tfModel->gameObject().GetComponent<engine::Animator>();
    Steps(10);
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  // Local to the parent, so it shows the clip's lift alone, whatever height the racer itself is
  // at.
  float ModelHeight() const { return walker->tfModel->localPosition().y; }

  TestCourse course;
  engine::GameObject* racer = nullptr;
  AdvancedWalkerController* walker = nullptr;
  CharacterKeyboardInput* input = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(RacerAnimationTest, ItIdlesRunsJumpsFallsAndStopsAgain) {
  EXPECT_EQ(State(), "Idle");
  // This direction stays set through the whole jump, which is why the landing leads back to Run;
  // Idle comes only after it is zeroed.
  input->direction = {0.0f, 1.0f};
  Steps(3);
  EXPECT_EQ(State(), "Run");
  racer->GetComponent<Tessaly::PlayerController>()->OnJump();
  Steps(3);
  EXPECT_EQ(State(), "Jump");
  ASSERT_GT(FramesUntil([&] { return State() == "Fall"; }, 60, kStep), 0);
  ASSERT_GT(FramesUntil([&] { return walker->IsGrounded(); }, 60, kStep), 0);
  Steps(2);
  // Down at about 10 m/s: a hard landing, then back to running.
  EXPECT_EQ(State(), "Land");
  ASSERT_GT(FramesUntil([&] { return State() == "Run"; }, 60, kStep), 0);
  input->direction = glm::vec2(0.0f);
  Steps(3);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(RacerAnimationTest, DeathDropsTheBodyLiftsTheModelAndTheBloodGoesOnceItIsUp) {
  walker->OnDeath();
  Steps(1);
  EXPECT_EQ(State(), "Death");
  EXPECT_TRUE(walker->Bloodpf->activeSelf());
  Steps(19);  // 0.4 s: the routine's first look finds the model still low
  EXPECT_LT(ModelHeight(), AdvancedWalkerController::kModelStandHeight);
  // Counted from the end of the 20 steps above, not from the death.
  const int up =
      FramesUntil([&] { return ModelHeight() >= AdvancedWalkerController::kModelStandHeight; }, 100, kStep);
  ASSERT_GT(up, 0);
  // The model lifts as far as the dead body settles, so the body lies on the floor.
  Steps(50);
  // Lift plus the racer's own height: if the model is up by the full kDeathLift, the racer must
  // have settled at about -0.5, give or take 6 cm.
  EXPECT_NEAR(ModelHeight() + racer->transform().position().y, RacerClips::kDeathLift - 0.5f, 0.06f);
  EXPECT_TRUE(walker->Bloodpf->activeSelf());
  const int gone = FramesUntil([&] { return !walker->Bloodpf->activeSelf(); }, 300, kStep);
  // The term up * kStep stands on both sides, so what is checked is the time since the model
  // reached standing height: 50 + gone steps must last 2.4 s. At 0.02 s a step that is 120 steps,
  // so gone is about 70, within 5 either way.
  EXPECT_NEAR((up + 50 + gone) * kStep, 2.4 + (up * kStep), 0.1);
}

TEST_F(RacerAnimationTest, RebirthStandsItUpAndADanceNeedsNoDeath) {
  auto* player = racer->GetComponent<Tessaly::PlayerController>();
  player->OnDeath();
  Steps(60);
  player->OnReBorn();
  Steps(1);
  EXPECT_EQ(State(), "Rebirth");
  // Exactly zero after a single step: rebirth takes the death lift away at once and does not blend
  // it out.
  EXPECT_EQ(ModelHeight(), 0.0f);
  ASSERT_GT(FramesUntil([&] { return State() == "Idle"; }, 60, kStep), 0);
  EXPECT_NEAR(racer->transform().position().y, 0.0f, 0.02f);
  player->OnDance();
  Steps(1);
  EXPECT_EQ(State(), "Dance");
}

TEST(RacerClipsTest, LoopingClipsWrapAndUnknownStatesRest) {
  // The samples lie 0.5 s apart, so they agree when that is a whole number of loops; the small
  // tolerances absorb rounding in the wrapped time.
  const RacerClips::Pose a = RacerClips::Sample("Run", 0.1f);
  const RacerClips::Pose b = RacerClips::Sample("Run", 0.6f);
  EXPECT_NEAR(a.rigOffset.y, b.rigOffset.y, 1e-5f);
  EXPECT_NEAR(a.rigEuler.z, b.rigEuler.z, 1e-4f);
  const RacerClips::Pose rest = RacerClips::Sample("NoSuchClip", 1.0f);
  EXPECT_EQ(rest.modelHeight, 0.0f);
  EXPECT_EQ(rest.rigScale, glm::vec3(1.0f));
  // The death pose ends lying on the back with the model at its lift, and stays there.
  const RacerClips::Pose dead = RacerClips::Sample("Death", 10.0f);
  EXPECT_NEAR(dead.rigEuler.x, -90.0f, 1e-3f);
  EXPECT_EQ(dead.modelHeight, RacerClips::kDeathLift);
}

}  // namespace
