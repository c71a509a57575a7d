#pragma once

#include <glm/glm.hpp>

class GameplayController;

namespace engine {
class Engine;
class MeshRenderer;
class Transform;
}  // namespace engine

/// What makes the race course a place rather than a box: the props along the walls (lamp posts
/// whose bulbs are the race's red and green lights, potted bushes, stacks of crates and barrels,
/// pennant poles), the painted start line and the trodden sand behind it, the checkered finish
/// line with its arch, the doll's stage, and the guards on their towers beside the guns. Pure
/// looks: none of it collides or takes part in the race. The props that never move share one look
/// that joins them, so those in view cost one draw call; each far prop is drawn coarse.
class CourseScenery {
public:
  CourseScenery() = delete;

  /// The course's size, as the race scene lays it out (metres).
  struct Layout {
    float width = 24.0f;        ///< between the walls
    float length = 300.0f;      ///< from the start line to the far wall
    float behindStart = 25.0f;  ///< sand behind the start line
    float dollZ = 290.0f;       ///< where the doll stands
    float stageHeight = 1.2f;   ///< the doll's feet stand this high
    glm::vec3 gunLeft{-9.0f, 8.0f, 288.0f}, gunRight{9.0f, 8.0f, 288.0f};
  };

  /// Builds the static props, the start line and the trodden sand; the lamps' bulbs join the
  /// race's red and green lights.
  static void Build(engine::Engine& engine, const Layout& layout, GameplayController& race);
  /// Gives a glowing light's renderer the bulb's shape: smooth near, coarse beyond farDistance
  /// metres (a light a few pixels across), the coarse one casting its shadow.
  static void DressBulb(engine::Engine& engine, engine::MeshRenderer& bulb, float farDistance);
  /// The finish line's look under the finish transform (it moves with it to each level's place).
  static void BuildFinish(engine::Engine& engine, engine::Transform& finish, float width);
};
