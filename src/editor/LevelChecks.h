#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "src/state/MapData.h"

/// The box of an obstacle template: what a placed copy fills before the level scales it.
struct ObstacleShape {
  glm::vec3 size{1.0f};   ///< metres
  bool blocking = false;  ///< a wall: too high to jump, racers go round it
};

/// The ground the checks measure against: the course between its side walls, from the start
/// barrier at z = 0 towards +z.
struct CourseBounds {
  float halfWidth = 12.0f;   ///< metres from the middle to the inner face of a side wall
  float racerWidth = 1.0f;   ///< the narrowest way a racer gets through, metres
  float cellSize = 0.25f;    ///< grid step of the search for a way through, metres
};

/// One thing a designer should see before saving a level.
struct LevelFinding {
  enum class Kind { UnknownTemplate, PastFinish, BehindStart, OutsideWalls, CourseClosed };
  Kind kind;
  int obstacle = -1;  ///< index in the level's obstacle list; -1 for the course as a whole
  std::string message;
};

/// The checks of a level before it is saved: obstacles naming no template (the race would put a
/// random one there), obstacles past the finish line or behind the start, obstacles reaching
/// through a side wall, and walls that together leave no way from the start to the finish at
/// least a racer wide.
class LevelChecks {
public:
  LevelChecks() = delete;

  /// Every finding, obstacles in list order, the closed course last.
  static std::vector<LevelFinding> Run(const MapData& level, const std::map<std::string, ObstacleShape>& templates,
                                       const CourseBounds& course);

private:
  /// Whether a racer's centre at (x, z) would touch the obstacle.
  static bool Touches(const ObstacleData& obstacle, const ObstacleShape& shape, float x, float z, float radius);
  /// The farthest z a racer gets to from the start through the blocking obstacles; at least the
  /// finish line's z when there is a way through.
  static float FarthestReach(const MapData& level, const std::map<std::string, ObstacleShape>& templates,
                             const CourseBounds& course);
};
