/*
 * Checks what death does to a walker: how its body slows, falls and settles, and what happens to
 * its name tag, blood effect and the shot fired at it. Tests let the racer land or run first, call
 * OnDeath, then step the physics and read speed, position and the active flags. Only one test
 * creates a race controller, so dying has to work without one too.
 */
#include "src/racers/AdvancedWalkerController.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;
using testing_support::RecordingRace;

class WalkerDeathTest : public RacerFixture {
protected:
  // A racer with a model (child 0), a name tag (child 1) and a hidden blood effect.
  AdvancedWalkerController& Dressed(const glm::vec3& at = glm::vec3(0.0f)) {
    // Child order matters: the model must be created first and the tag second, because the tag is
    // looked up as child 1.
    auto& walker = Walker(at);
    walker.tfModel = &engine.CreateChild(walker.transform(), "Model").transform();
    engine.CreateChild(walker.transform(), "NameTag");
    engine::GameObject& blood = engine.CreateChild(walker.transform(), "Blood");
    blood.SetActive(false);
    walker.Bloodpf = &blood;
    return walker;
  }
  static engine::GameObject& Tag(const AdvancedWalkerController& walker) {
    return walker.transform().GetChild(1)->gameObject();
  }
};

TEST_F(WalkerDeathTest, KilledInTheAirItLosesItsHorizontalSpeedAtGroundFrictionAndKeepsFalling) {
  auto& walker = Walker();
  Seconds(0.2);
  InputOf(walker).direction = {0.0f, 1.0f};
  Seconds(0.5);
  InputOf(walker).isJump = true;
  Seconds(0.1);
  InputOf(walker).isJump = false;
  Steps(3);
  ASSERT_FALSE(walker.IsGrounded());
  ASSERT_NEAR(Flat(walker.GetVelocity()), 7.0f, 0.05f);

  walker.OnDeath();
  // 100 m/s^2 takes 2 m/s off in each 0.02 s step: 7 to 0 in 0.07 s.
  const float expected[] = {5.0f, 3.0f, 1.0f, 0.0f};
  float lastVertical = walker.GetVelocity().y;
  for (float speed : expected) {
    Steps(1);
    EXPECT_NEAR(Flat(walker.GetVelocity()), speed, 0.05f);
    EXPECT_LT(walker.GetVelocity().y, lastVertical);  // gravity keeps pulling
    lastVertical = walker.GetVelocity().y;
  }
  EXPECT_EQ(walker.currentControllerState, ControllerState::Death);
}

TEST_F(WalkerDeathTest, KilledWhileRunningOnTheGroundItStopsAtOnceAndIgnoresInput) {
  auto& walker = Walker();
  Seconds(0.2);
  InputOf(walker).direction = {0.0f, 1.0f};
  Seconds(0.5);
  walker.OnDeath();
  // A single step is enough on the ground, unlike the four needed in the air.
  Steps(1);
  EXPECT_LT(Flat(walker.GetVelocity()), 1e-5f);
  InputOf(walker).direction = {1.0f, 1.0f};
  InputOf(walker).isJump = true;
  Seconds(1.0);
  EXPECT_LT(Flat(walker.GetVelocity()), 1e-5f);
  EXPECT_EQ(walker.currentControllerState, ControllerState::Death);
}

TEST_F(WalkerDeathTest, ADeadBodySettlesOntoItsCapsuleAndNeverThroughTheFloor) {
  auto& walker = Walker();
  Seconds(0.2);
  walker.OnDeath();
  Seconds(3.0);
  // Gravity keeps acting on the dead: the body sinks by the step height until its capsule rests.
  EXPECT_NEAR(walker.transform().position().y, -0.5f, 0.05f);
  // Two more minutes show that the body rests, and does not creep down a little with each step.
  Seconds(120.0);
  EXPECT_NEAR(walker.transform().position().y, -0.5f, 0.05f);
}

TEST_F(WalkerDeathTest, ItIsShotOnceAtChestHeightAndASecondDeathOnlyHidesTheTagAgain) {
  auto& race = Race();
  auto& walker = Dressed({1.0f, 0.0f, 2.0f});
  Seconds(0.2);
  walker.OnDeath();
  ASSERT_EQ(race.shots.size(), 1u);
  // No step has run since the death, so this is still the place the shot was aimed from and the
  // comparison can be exact.
  const glm::vec3 at = walker.transform().position();
  EXPECT_EQ(race.shots[0], glm::vec3(at.x, at.y + 1.3f, at.z));
  EXPECT_TRUE(walker.Bloodpf->activeSelf());
  EXPECT_FALSE(Tag(walker).activeSelf());

  // Shown again by hand, so that the second death has something to hide; the shot count must stay
  // at 1.
  Tag(walker).SetActive(true);
  walker.OnDeath();
  EXPECT_EQ(race.shots.size(), 1u);
  EXPECT_FALSE(Tag(walker).activeSelf());
}

TEST_F(WalkerDeathTest, ThePlayersTagIsLeftAlone) {
  auto& walker = Dressed();
  // Walkers from the fixture count as NPCs unless told otherwise, and only an NPC's tag is hidden.
  walker.IsNPC = false;
  Seconds(0.2);
  walker.OnDeath();
  EXPECT_TRUE(Tag(walker).activeSelf());
  EXPECT_EQ(walker.currentControllerState, ControllerState::Death);
}

TEST_F(WalkerDeathTest, TheBloodGoesTwoAndAHalfSecondsAfterTheModelIsBackUp) {
  auto& walker = Dressed();
  Seconds(0.2);
  walker.OnDeath();
  // The model lies low: the blood stays however long that lasts.
  Seconds(5.0);
  EXPECT_TRUE(walker.Bloodpf->activeSelf());
  // At 0.52 the model counts as up and the wait begins: the blood is still there after 2.3 s and
  // gone by 2.5 s.
  walker.tfModel->SetLocalPosition({0.0f, 0.52f, 0.0f});
  Seconds(2.3);
  EXPECT_TRUE(walker.Bloodpf->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(walker.Bloodpf->activeSelf());
}

TEST_F(WalkerDeathTest, AModelAlreadyUpAfterFourTenthsOfASecondHidesTheBloodAtTwoPointEight) {
  auto& walker = Dressed();
  // Raised before the death, so there is no lying phase to wait for. The blood must outlast 2.7 s
  // and be gone by 2.9 s.
  walker.tfModel->SetLocalPosition({0.0f, 0.6f, 0.0f});
  Seconds(0.2);
  walker.OnDeath();
  Seconds(2.7);
  EXPECT_TRUE(walker.Bloodpf->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(walker.Bloodpf->activeSelf());
}

}  // namespace
