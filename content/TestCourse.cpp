/*
 * Lays out a straight course from box colliders, places racers on it and drives the race
 * controller by hand. Build comes first, since the other methods use the engine pointer, templates
 * and references it leaves in the course. Racers are then spawned on a running count, listed and
 * named with NameRacers, and let go with StartGreenRace.
 */
#include "content/TestCourse.h"

#include <string>

#include "content/RacerTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"

namespace {
// Space behind the barrier for the racers, and past the finish line for the finished ones.
constexpr float kBehindStart = 25.0f;
constexpr float kPastFinish = 40.0f;
constexpr int kRowLength = 8;
constexpr float kSpacing = 2.0f;
// Walls and barrier stand higher than racers can climb, even jumping off each other's heads.
constexpr float kWallHeight = 12.0f;

// The position is the box's centre, so a box reaches half its size each way: the ground, centred
// at -0.5 and 1 high, has its top at y = 0.
engine::GameObject& Block(engine::Engine& engine, const std::string& name, const glm::vec3& center,
                          const glm::vec3& size, int layer = 0, const char* tag = nullptr) {
  engine::GameObject& object = engine.CreateGameObject(name);
  object.SetLayer(layer);
  if (tag) object.SetTag(tag);
  object.transform().SetPosition(center);
  object.AddComponent<engine::BoxCollider>(size);
  return object;
}

// Obstacles reach a little below the ground, so the racers' look-ahead from their feet meets them.
void AddObstacleRows(TestCourse& course) {
  // Reads the engine and options from the course, so Build must set both before calling this.
  engine::Engine& engine = *course.engine;
  const float length = course.options.length;
  const int layer = RacerTemplates::kObstacleLayer;
  for (int row = 1; row <= 4; ++row) {
    // Rows stand at 20, 40, 60 and 80 percent of the length: z = 12, 24, 36 and 48 on a 60 m
    // course. Odd rows are blocks, even ones pillars. The x positions are fixed and reach 9.45 m
    // to either side, whatever the course width.
    const float z = length * 0.2f * static_cast<float>(row);
    if (row % 2 == 1) {
      for (float x : {-8.0f, -3.0f, 2.0f, 7.0f})
        course.obstacles.emplace_back(&Block(engine, "Block", {x, 0.25f, z}, {2.5f, 1.1f, 0.8f}, layer));
    } else {
      // Pillars narrower than a racer: two racers can never block each other stepping round one.
      for (float x : {-9.0f, -6.0f, -3.0f, 0.0f, 3.0f, 6.0f, 9.0f})
        course.obstacles.emplace_back(
            &Block(engine, "Pillar", {x, 1.25f, z}, {0.9f, 3.5f, 0.9f}, layer, "CantJump"));
    }
  }
}
}  // namespace

TestCourse TestCourse::Build(engine::Engine& engine, const Options& options) {
  // One lookup answers for both templates, because RegisterRacerTemplates registers them together.
  if (!engine.Prefabs().Find(RacerTemplates::kNpcPath)) RegisterRacerTemplates(engine);
  TestCourse course;
  course.engine = &engine;
  course.options = options;
  const float length = options.length;
  const float width = options.width;
  const float depth = length + kBehindStart + kPastFinish;
  // The centre of the whole strip, not of the race: 60 m of course gives a depth of 125 and a
  // middle of 37.5, so the ground runs from z = -25 to z = 100.
  const float middle = (length + kPastFinish - kBehindStart) * 0.5f;

  // The scope lasts until the return, so everything below is created inside it.
  engine::Engine::BuildScope scope(engine);
  course.ground = &Block(engine, "Ground", {0.0f, -0.5f, middle}, {width, 1.0f, depth});
  const float wallY = kWallHeight * 0.5f;
  for (float side : {-1.0f, 1.0f})
    Block(engine, "SideWall", {side * (width + 1.0f) * 0.5f, wallY, middle}, {1.0f, kWallHeight, depth});
  Block(engine, "BackWall", {0.0f, wallY, -kBehindStart - 0.5f}, {width, kWallHeight, 1.0f});
  Block(engine, "EndWall", {0.0f, wallY, length + kPastFinish + 0.5f}, {width, kWallHeight, 1.0f});
  course.barrier = &Block(engine, "StartBorder", {0.0f, wallY, 0.25f}, {width, kWallHeight, 0.5f});

  engine::GameObject& finish =
      Block(engine, "Finish", {0.0f, 2.0f, length}, {width, 4.0f, 1.0f}, 0, "FinishTag");
  // As a trigger, the finish reports the racers that reach it without blocking them.
  finish.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  course.finish = &finish;
  if (options.obstacles) AddObstacleRows(course);
  if (options.deadlyObstacle)
    course.obstacles.emplace_back(&Block(engine, "Saw", {0.0f, 0.5f, length * 0.5f}, {2.0f, 1.6f, 0.8f},
                                         RacerTemplates::kObstacleLayer, "DeadTrigger"));

  auto& race = engine.CreateGameObject("GameplayController").AddComponent<GameplayController>();
  race.FinishTag = &finish.transform();
  race.flagSprites = {"Flags/Red", "Flags/Blue", "Flags/Green", "Flags/Yellow"};
  course.race = &race;
  return course;
}

// Rows fill from the left and are centred on x = 0. Index 10 is column 2 of row 1: x = (2 - 3.5) *
// 2 = -3 and z = -4. The twelfth row stands at z = -24, one metre from the back wall, so 96 racers
// fit.
glm::vec3 TestCourse::SpawnPoint(int index) const {
  const int column = index % kRowLength;
  const int row = index / kRowLength;
  const float x = (static_cast<float>(column) - (kRowLength - 1) * 0.5f) * kSpacing;
  return {x, 0.0f, -kSpacing * static_cast<float>(row + 1)};
}

std::vector<engine::GameObject*> TestCourse::SpawnNpcs(int count) {
  const engine::Prefab& npc = *engine->Prefabs().Find(RacerTemplates::kNpcPath);
  std::vector<engine::GameObject*> racers;
  // SpawnPlayer draws on the same count, so no two racers of a course get the same point. The
  // quaternion has w first and means no rotation.
  for (int i = 0; i < count; ++i)
    racers.push_back(&engine->Instantiate(npc, SpawnPoint(spawned++), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  return racers;
}

engine::GameObject& TestCourse::SpawnPlayer() {
  const engine::Prefab& player = *engine->Prefabs().Find(RacerTemplates::kPlayerPath);
  return engine->Instantiate(player, SpawnPoint(spawned++), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void TestCourse::NameRacers() {
  GameplayController* controller = race.Get();
  if (!controller) return;
  // Emptied first, so calling this again after more spawns lists nobody twice. Each walker is in
  // the list before its SetUpName runs.
  controller->listAWC.clear();
  for (auto* walker : engine->FindObjectsOfType<AdvancedWalkerController>()) {
    controller->listAWC.emplace_back(walker);
    walker->SetUpName();
  }
}

void TestCourse::StartGreenRace(float greenSeconds) {
  // The barrier is switched off rather than destroyed, so it can be switched on again.
  if (auto* wall = barrier.Get()) wall->SetActive(false);
  if (GameplayController* controller = race.Get()) {
    controller->GameStatus = GAME_STATUS::playing;
    controller->IsBossAllowMoving = true;
    controller->TimeRemainToStop = greenSeconds;
  }
}
