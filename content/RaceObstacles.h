#pragma once

#include <vector>

namespace engine {
class Engine;
struct Prefab;
}  // namespace engine

/// The obstacle templates of the race course, all on the obstacle layer so the computer racers see
/// them: low ones to jump ("LowBlock", "Hurdle", "Log"), walls tagged "CantJump" to step round
/// ("Wall", "Pillar") and deadly ones tagged "DeadTrigger" ("Saw", "ElectricFence").
class RaceObstacles {
public:
  RaceObstacles() = delete;

  /// Registers the templates (under "Obstacles/") and returns them in a fixed order.
  static std::vector<const engine::Prefab*> Register(engine::Engine& engine);
};
