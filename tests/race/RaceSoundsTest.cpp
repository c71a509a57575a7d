/*
 * Runs the race scene with an audio output that records each clip it is asked to start, then
 * compares those records with the countdown board, the race's status and the panels. Recorded
 * counts only grow, so the tests take a count before an action and look at the difference after
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/RaceScene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/race/GlobalTimer.h"
#include "src/state/DataController.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

using testing_support::RecordingAudioOutput;

// Listed before PhysicsFixture among the bases, so the folder is made before the engine and
// removed after it. As a member of the test class it would be gone before the engine whose
// services were given its path.
struct RaceSoundsHolder {
  engine::tests::TempFolder data;
};

/// The race scene with the boot scene's tick service and a sound output that remembers.
class RaceSoundsTest : public RaceSoundsHolder, public testing_support::PhysicsFixture {
protected:
  void SetUp() override {
    auto& platform = testing_support::AddPlatformServices(engine, data.Path());
    auto owned = std::make_unique<RecordingAudioOutput>();
    // The plain pointer must be taken before the move below, which leaves owned empty.
    sound = owned.get();
    platform.SetAudio(std::move(owned));
    engine.AddSystem<engine::TweenSystem>();
    auto& services = engine.CreateGameObject("Services");
    services.AddComponent<GlobalTimer>();
    dataController = &services.AddComponent<DataController>();
    BuildRaceScene(engine);
    race = GameplayController::Instance();
    ASSERT_NE(race, nullptr);
    race->CurrentMap.LevelID = 1;
    race->CurrentMap.TimeOut = 90;
    race->CurrentMap.FinishPositionZ = 80.0f;
  }
  GameplayController* race = nullptr;
  DataController* dataController = nullptr;
  // Owned by the platform services, so it is only good while they keep this output.
  RecordingAudioOutput* sound = nullptr;
};

TEST_F(RaceSoundsTest, TheCountdownBeepsOnFourThreeTwoOneAndSaysGoAsTheBarrierOpensOverTheMusic) {
  RunFrames(2);
  ASSERT_GE(sound->Count(GameSounds::kRaceMusic), 1);
  for (const auto& started : sound->started)
    if (started.clip == GameSounds::kRaceMusic) {
      EXPECT_TRUE(started.loop);
      EXPECT_LE(started.volume, 0.5f) << "music stays under the race's own sounds";
    }
  std::vector<std::string> boardAtBeeps;
  int goes = 0;
  for (int frame = 0; frame < 60 * 6 && race->GameStatus == GAME_STATUS::wait2Play; ++frame) {
    // Counted before the frame, so a rise after it means the beep began in this very frame and the
    // board's text belongs to it.
    const int beeps = sound->Count(GameSounds::kCountdownBeep);
    RunFrames(1);
    if (sound->Count(GameSounds::kCountdownBeep) > beeps) boardAtBeeps.push_back(race->txtTimeCountDown->text);
    // Read after each frame, including the one that starts the race and ends the loop, so the go
    // of that last frame is still counted.
    goes = sound->Count(GameSounds::kGo);
    if (race->GameStatus == GAME_STATUS::wait2Play) {
      EXPECT_EQ(goes, 0) << "no go before the barrier opens";
    }
  }
  ASSERT_EQ(race->GameStatus, GAME_STATUS::playing);
  EXPECT_EQ(boardAtBeeps, (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_EQ(goes, 1);
}

TEST_F(RaceSoundsTest, TheWinPanelPlaysTheJingleAndALevelUpFollowsOnlyWhenTheRaceLevelledUp) {
  // Every place earns at least 2 experience, and 10 make a level.
  dataController->gameData.CurrentEXP = 8;
  RunFrames(2);
  // Called directly, with no race run: 8 experience and at least 2 for the place reach the 10 of a
  // level.
  race->ShowRanking();
  EXPECT_TRUE(race->levelledUp);
  // The flag is set by hand in both passes, replacing what ShowRanking left, so the same click is
  // tried without and with a level-up.
  for (const bool levelled : {false, true}) {
    const int levelUps = sound->Count(GameSounds::kLevelUp);
    const int wins = sound->Count(GameSounds::kWin);
    race->levelledUp = levelled;
    race->OnRankingClick();
    EXPECT_EQ(sound->Count(GameSounds::kWin), wins + 1);
    EXPECT_EQ(sound->Count(GameSounds::kLevelUp), levelUps) << "the level-up waits for the jingle";
    // A second for the delayed sound to come; in the first pass it must stay silent.
    RunFrames(60);
    EXPECT_EQ(sound->Count(GameSounds::kLevelUp), levelUps + (levelled ? 1 : 0)) << levelled;
  }
}

}  // namespace
