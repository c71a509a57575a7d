#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class GameplayController;

/// A small straight course for tests, benchmarks and crowd runs: flat ground with side walls, the
/// start barrier across z = 0, rows of obstacles on the obstacle layer (blocks to jump and
/// "CantJump" pillars to step round), a finish trigger tagged "FinishTag" and a race controller that
/// measures to it. The racers start behind the barrier and run towards +z. The engine needs a
/// physics world.
class TestCourse {
public:
  struct Options {
    float length = 60.0f;         ///< metres from the barrier to the finish line
    float width = 24.0f;          ///< metres between the side walls
    bool obstacles = true;        ///< rows of blocks and "CantJump" pillars
    bool deadlyObstacle = false;  ///< a block tagged "DeadTrigger" in the middle of the course
  };

  /// Builds the course, and the racer templates unless they are registered already.
  static TestCourse Build(engine::Engine& engine, const Options& options);
  static TestCourse Build(engine::Engine& engine) { return Build(engine, Options{}); }

  /// Where the index-th racer starts: rows of eight behind the barrier, 2 m apart.
  glm::vec3 SpawnPoint(int index) const;
  /// Computer racers at the first free spawn points.
  std::vector<engine::GameObject*> SpawnNpcs(int count);
  /// The player's racer at the next free spawn point.
  engine::GameObject& SpawnPlayer();
  /// What the race does one frame after it starts: lists every racer and names each.
  void NameRacers();
  /// Opens the barrier and starts the race in a green phase of greenSeconds.
  void StartGreenRace(float greenSeconds = 1000.0f);

  engine::Engine* engine = nullptr;
  Options options;
  engine::Ref<GameplayController> race;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> barrier;
  engine::Ref<engine::GameObject> finish;
  std::vector<engine::Ref<engine::GameObject>> obstacles;
  int spawned = 0;  ///< racers placed so far
};
