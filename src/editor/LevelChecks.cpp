/*
 * Checks a level layout on plain data, without a running scene. Run goes through the obstacles one
 * by one, looks up each one's template box and compares its position and width with the course. It
 * then asks FarthestReach whether the blocking walls together still leave a way through. That
 * search lays a grid over the ground, marks the cells where Touches says a racer would hit a wall,
 * and floods the free cells from the start. Lengths are metres, with x across the course and z
 * along it.
 */
#include "src/editor/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "engine/math/MathUtil.h"

namespace {

// The pattern may use up to two floating-point fields; a second value the pattern does not use is
// ignored. Text beyond 159 characters is cut off.
std::string Format(const char* pattern, double a, double b = 0.0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

std::string Name(int index, const ObstacleData& obstacle) {
  return "obstacle " + std::to_string(index) + " (" + obstacle.ID + ")";
}

/// Lowest and highest world x of the obstacle's box.
glm::vec2 XExtent(const ObstacleData& obstacle, const ObstacleShape& shape) {
  const glm::quat turn = engine::QuatFromEuler(obstacle.Rotation);
  // The absolute scale makes a mirrored obstacle as wide as its unmirrored twin.
  const glm::vec3 half = shape.size * glm::abs(obstacle.LocalScale) * 0.5f;
  glm::vec2 extent(obstacle.Position.x, obstacle.Position.x);
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the counter pick the signs, so all eight corners come up: corner 5, binary
    // 101, is +x, -y, +z. All are needed because a tilt about any axis can make a different corner
    // the outermost.
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const float x = obstacle.Position.x + (turn * (half * sign)).x;
    extent = {std::min(extent.x, x), std::max(extent.y, x)};
  }
  return extent;
}

}  // namespace

bool LevelChecks::Touches(const ObstacleData& obstacle, const ObstacleShape& shape, float x, float z, float radius) {
  // Measured in the box's own frame at the racer's height over the ground, so a wall turned about
  // the vertical axis blocks along its length and not as its whole bounding square.
  const glm::quat turn = engine::QuatFromEuler(obstacle.Rotation);
  const glm::vec3 local = glm::inverse(turn) * (glm::vec3(x, obstacle.Position.y, z) - obstacle.Position);
  const glm::vec3 half = shape.size * glm::abs(obstacle.LocalScale) * 0.5f;
  // The box is grown by the radius on both sides instead of testing a true circle, so near a
  // corner the answer errs towards touching. Height plays no part.
  return std::abs(local.x) <= half.x + radius && std::abs(local.z) <= half.z + radius;
}

float LevelChecks::FarthestReach(const MapData& level, const std::map<std::string, ObstacleShape>& templates,
                                 const CourseBounds& course) {
  // Each wall with the stretch of z it can reach, so a row of the grid only looks at the walls
  // that cross it.
  struct Wall {
    const ObstacleData* obstacle;
    const ObstacleShape* shape;
    float nearZ, farZ;
  };
  // The racer is treated as a point, with half its width added to the walls and taken off the
  // course edges.
  const float radius = course.racerWidth * 0.5f;
  std::vector<Wall> walls;
  for (const ObstacleData& obstacle : level.obstacleDatas)
    if (auto found = templates.find(obstacle.ID); found != templates.end() && found->second.blocking) {
      // Half the box's diagonal bounds it under any rotation. A 4 x 2 x 4 box has a half diagonal
      // of 3, so with radius 0.5 a wall at z 20 is tested only in rows from 16.5 to 23.5.
      const float reach = glm::length(found->second.size * glm::abs(obstacle.LocalScale) * 0.5f) + radius;
      walls.push_back({&obstacle, &found->second, obstacle.Position.z - reach, obstacle.Position.z + reach});
    }
  // With no walls, or no ground ahead of the start, the finish itself is returned, which Run takes
  // as an open course.
  if (walls.empty() || level.FinishPositionZ <= 0.0f) return level.FinishPositionZ;

  const float cell = course.cellSize;
  // With the default course this is 23 / 0.25 + 1 = 93 columns, their centres running from x -11.5
  // to 11.5. A course narrower than the racer still gets one column.
  const int columns = std::max(1, static_cast<int>(std::floor(2.0f * (course.halfWidth - radius) / cell)) + 1);
  // Rounding up puts the last row at or beyond the finish: a finish at 100.1 gives 402 rows, the
  // last at z 100.25.
  const int rows = static_cast<int>(std::ceil(level.FinishPositionZ / cell)) + 1;
  auto centre = [&](int column, int row) {
    return glm::vec2(-course.halfWidth + radius + static_cast<float>(column) * cell, static_cast<float>(row) * cell);
  };
  std::vector<char> state(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);  // 1 blocked, 2 reached
  std::vector<const Wall*> crossing;
  for (int row = 0; row < rows; ++row) {
    const float z = static_cast<float>(row) * cell;
    crossing.clear();
    for (const Wall& wall : walls)
      if (z >= wall.nearZ && z <= wall.farZ) crossing.push_back(&wall);
    for (int column = 0; column < columns && !crossing.empty(); ++column) {
      const glm::vec2 at = centre(column, row);
      for (const Wall* wall : crossing)
        if (Touches(*wall->obstacle, *wall->shape, at.x, at.y, radius)) {
          state[static_cast<size_t>(row) * columns + column] = 1;
          break;
        }
    }
  }
  std::deque<std::pair<int, int>> open;
  // The flood starts from every free cell of the first row, since a racer may set off anywhere
  // across the width.
  for (int column = 0; column < columns; ++column)
    if (state[static_cast<size_t>(column)] == 0) {
      state[static_cast<size_t>(column)] = 2;
      open.emplace_back(column, 0);
    }
  int farthest = -1;
  while (!open.empty()) {
    const auto [column, row] = open.front();
    open.pop_front();
    farthest = std::max(farthest, row);
    if (farthest == rows - 1) break;
    // Steps back towards the start are allowed, so a way that doubles back round a wall is found.
    // Diagonal steps are not, so the flood cannot slip between two blocked cells that meet at a
    // corner.
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int c = column + step[0], r = row + step[1];
      if (c < 0 || c >= columns || r < 0 || r >= rows) continue;
      char& s = state[static_cast<size_t>(r) * columns + c];
      if (s != 0) continue;
      // Marked when queued and not when taken out, so no cell enters the queue twice.
      s = 2;
      open.emplace_back(c, r);
    }
  }
  // The finish's own z is returned because the last row may lie beyond it. If the whole first row
  // is blocked, nothing was reached and the result is 0.
  if (farthest == rows - 1) return level.FinishPositionZ;
  return farthest < 0 ? 0.0f : static_cast<float>(farthest) * cell;
}

std::vector<LevelFinding> LevelChecks::Run(const MapData& level, const std::map<std::string, ObstacleShape>& templates,
                                           const CourseBounds& course) {
  std::vector<LevelFinding> findings;
  for (size_t i = 0; i < level.obstacleDatas.size(); ++i) {
    const ObstacleData& obstacle = level.obstacleDatas[i];
    const int index = static_cast<int>(i);
    const auto found = templates.find(obstacle.ID);
    if (found == templates.end()) {
      findings.push_back({LevelFinding::Kind::UnknownTemplate, index,
                          Name(index, obstacle) + ": no obstacle template has this name; the race puts a random one here"});
      // Without a template there is no box to measure, so the other checks are skipped for this
      // obstacle.
      continue;
    }
    // The two z checks look at the obstacle's centre, not its box, so one that merely overlaps a
    // line is not reported.
    if (obstacle.Position.z > level.FinishPositionZ)
      findings.push_back({LevelFinding::Kind::PastFinish, index,
                          Name(index, obstacle) + Format(": past the finish line (z %.2f > %.2f)", obstacle.Position.z,
                                                         level.FinishPositionZ)});
    else if (obstacle.Position.z < 0.0f)
      findings.push_back({LevelFinding::Kind::BehindStart, index,
                          Name(index, obstacle) + Format(": behind the start barrier (z %.2f < 0)", obstacle.Position.z)});
    const glm::vec2 x = XExtent(obstacle, found->second);
    // A box flush with a side wall can land slightly beyond it by float rounding; with walls at 12
    // only a reach past 12.01 counts.
    constexpr float kSlack = 0.01f;
    if (x.x < -course.halfWidth - kSlack || x.y > course.halfWidth + kSlack)
      findings.push_back({LevelFinding::Kind::OutsideWalls, index,
                          Name(index, obstacle) + Format(": reaches through a side wall (x %.2f to %.2f", x.x, x.y) +
                              Format(", walls at +-%.2f)", course.halfWidth)});
  }
  const float reach = FarthestReach(level, templates, course);
  if (reach < level.FinishPositionZ)
    findings.push_back({LevelFinding::Kind::CourseClosed, -1,
                        Format("walls close the course near z %.2f: no way through %.2f m wide",
                               reach, course.racerWidth)});
  return findings;
}
