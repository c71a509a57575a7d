#pragma once

#include "content/RaceScene.h"
#include "engine/tween/TweenSystem.h"
#include "src/race/GameplayController.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace testing_support {

/// The whole race scene, headless, with a data folder of its own, racing level 1's clock and
/// finish on a course without obstacles.
class RaceSceneFixture : public PhysicsFixture {
protected:
  void SetUp() override {
    AddPlatformServices(engine, data.Path());
    engine.AddSystem<engine::TweenSystem>();
    BuildRaceScene(engine);
    race = GameplayController::Instance();
    ASSERT_NE(race, nullptr);
    race->CurrentMap.LevelID = 1;
    race->CurrentMap.TimeOut = 90;
    race->CurrentMap.FinishPositionZ = 80.0f;
  }
  /// Runs until the lights turn to green (or red), and one frame more for the screen to follow.
  void RunUntilLight(bool green) {
    for (int i = 0; i < 60 * 10 && (race->phaseChanges.empty() || race->phaseChanges.back().green != green); ++i)
      RunFrames(1);
    RunFrames(1);
  }

  engine::tests::TempFolder data;
  GameplayController* race = nullptr;
};

}  // namespace testing_support
