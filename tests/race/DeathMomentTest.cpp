// The player's death in a headless race: the "eliminated" caption, the continue offer with its
// video sign and its "no thanks", and the lose panel that says how far the player got.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "content/RacePictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/home/LabelLanguages.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/PlayerController.h"
#include "tests/race/RaceSceneFixture.h"

namespace {

class DeathMomentTest : public testing_support::RaceSceneFixture {
protected:
  AdvancedWalkerController& Player() { return *Tessaly::PlayerController::Instance()->AWC; }
  // Passing true includes inactive objects, so a hidden child is found too and a test has to check
  // activeSelf separately. The first match wins, and null means there is none.
  engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    for (auto* t : parent.GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
  // Compares the label's key and not its displayed text, so the result does not depend on the
  // chosen language.
  bool HasKey(engine::GameObject& parent, const std::string& key) {
    for (auto* label : parent.GetComponentsInChildren<LabelLanguages>(true))
      if (label->KEY == key) return true;
    return false;
  }
  // A reckless racer runs into the first red phase and is shot.
  void DieInTheFirstRed() {
    engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>().mode = RaceAutoPlayer::Mode::reckless;
    RunFrames(2);
    // Taken after two frames and before the run, this is the start line from which the lose
    // panel's distances are checked.
    startZ = Player().transform().position().z;
    // Gives up after 1200 frames, 20 seconds at 60 frames a second, so a racer that survives fails
    // the test instead of hanging it.
    for (int i = 0; i < 60 * 20 && Player().currentControllerState != ControllerState::Death; ++i) RunFrames(1);
    ASSERT_EQ(Player().currentControllerState, ControllerState::Death);
    RunFrames(1);
  }
  float startZ = 0.0f;
};

TEST_F(DeathMomentTest, TheDeathIsCaptionedAndTheContinueOfferPlaysAVideoOrIsDeclinedToTheLosePanelAtOnce) {
  DieInTheFirstRed();
  ASSERT_NE(race->Eliminated.Get(), nullptr);
  EXPECT_TRUE(race->Eliminated->activeSelf()) << "the caption as the racer falls";
  EXPECT_TRUE(HasKey(*race->Eliminated, "ELIMINATED"));
  // The offer must still be hidden here, because the caption and close-up come first.
  EXPECT_FALSE(race->Continue->activeSelf());
  // The close-up lasts 5 real seconds, then the offer.
  RunFrames(60 * 5 + 2);
  ASSERT_TRUE(race->Continue->activeSelf());
  ASSERT_EQ(race->GameStatus, GAME_STATUS::waitContinue);
  engine::GameObject* video = Child(*race->Continue, "ContinueVideo");
  ASSERT_NE(video, nullptr) << "the continue button shows that it plays a video";
  EXPECT_EQ(video->GetComponent<engine::Image>()->sprite, RacePictures::kVideo);
  engine::GameObject* decline = Child(*race->Continue, "NoThanks");
  ASSERT_NE(decline, nullptr);
  EXPECT_TRUE(HasKey(*decline, "NO THANKS"));
  // Goes through the button's own click event, so the test also fails if the button is not wired
  // to the decline action.
  decline->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(race->Continue->activeSelf());
  EXPECT_TRUE(race->Gameover->activeSelf()) << "declining loses at once, with no countdown left to wait";
  EXPECT_FALSE(race->Eliminated->activeSelf());
  EXPECT_EQ(race->lastLevelEvent, "Level_1:lose");
}

TEST_F(DeathMomentTest, TheLosePanelSaysHowFarThePlayerGotAndInWhichPlace) {
  DieInTheFirstRed();
  const float fell = Player().transform().position().z;
  // Waits out the close-up first, since declining has an effect only while the offer is up.
  RunFrames(60 * 5 + 2);
  race->OnBtnNoThanksClick();
  ASSERT_TRUE(race->Gameover->activeSelf());
  EXPECT_TRUE(HasKey(*race->Gameover, "DISTANCE"));
  EXPECT_TRUE(HasKey(*race->Gameover, "PLACE"));
  std::smatch parts;
  const std::string distance = race->txtLoseDistance->text;
  // The pattern must match the whole text. Its two groups are the metres run and the length of the
  // course, both whole numbers.
  ASSERT_TRUE(std::regex_match(distance, parts, std::regex(R"((\d+) m / (\d+) m)"))) << distance;
  // Guards the next check: a racer that fell on the start line would match a panel showing 0
  // without proving anything.
  EXPECT_GT(fell - startZ, 5.0f) << "the reckless racer got some way";
  // A whole number of metres is at most 0.5 from the real distance when rounded, and the extra
  // 0.01 absorbs float error. A run of 12.4 may show 12 but not 13.
  EXPECT_NEAR(std::stoi(parts[1]), fell - startZ, 0.51f) << "metres from the start line to where it fell";
  EXPECT_NEAR(std::stoi(parts[2]), 80.0f - startZ, 0.51f) << "the course: start line to the finish at z = 80";
  const std::string place = race->txtLosePlace->text;
  // Reuses parts, so group 1 is now the place. The total is fixed at 40 in the pattern.
  ASSERT_TRUE(std::regex_match(place, parts, std::regex(R"((\d+) / 40)"))) << place;
  EXPECT_EQ(std::stoi(parts[1]), race->PlayerPlace());
}

TEST_F(DeathMomentTest, NoThanksOutsideTheOfferDoesNothing) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  RunFrames(2);
  // Brings the race into play before the click, so the decline is tried in a state where losing
  // would be visible.
  RunUntilLight(true);
  race->OnBtnNoThanksClick();
  EXPECT_EQ(race->GameStatus, GAME_STATUS::playing);
  EXPECT_FALSE(race->Gameover->activeSelf());
  // An empty event shows that no lose result was recorded, besides the panel staying hidden.
  EXPECT_TRUE(race->lastLevelEvent.empty());
}

}  // namespace
