#pragma once

#include <vector>

#include "content/TestCourse.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "tests/physics/PhysicsFixture.h"

namespace testing_support {

/// A race run for real on the small test course: level 3 with a 30-second limit, the continue and
/// game-over panels, the player and four computer racers.
class CourseRaceFixture : public PhysicsFixture {
protected:
  void SetUp() override {
    engine.AddSystem<engine::TweenSystem>();
    course = TestCourse::Build(engine);
    race = course.race.Get();
    race->runsRace = true;
    race->StartBorder = course.barrier;
    race->CurrentMap.LevelID = 3;
    race->CurrentMap.TimeOut = 30;
    race->CurrentMap.FinishPositionZ = course.options.length;
    race->Continue = &Panel("Continue");
    race->Gameover = &Panel("Gameover");
    race->txtWaitContinue = &engine.CreateGameObject("txtWaitContinue").AddComponent<engine::Text>();
    player = &course.SpawnPlayer();
    npcs = course.SpawnNpcs(4);
  }
  engine::GameObject& Panel(const char* name) {
    engine::GameObject& panel = engine.CreateGameObject(name);
    panel.SetActive(false);
    return panel;
  }
  /// Runs real seconds of frames.
  void Real(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  TestCourse course;
  GameplayController* race = nullptr;
  engine::GameObject* player = nullptr;
  std::vector<engine::GameObject*> npcs;
};

}  // namespace testing_support
