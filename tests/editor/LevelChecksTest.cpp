/*
 * Runs the level checks on small made-up levels and compares the findings with what each layout
 * should give. Helpers build single obstacles, rows across the course and joined rows, and a table
 * pairs each layout with its expected findings. The shapes and course size are fixed here, so the
 * results do not hang on the game's own data.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/editor/LevelChecks.h"

namespace {

// The race's templates as the course builds them: walls block, logs and saws can be jumped.
const std::map<std::string, ObstacleShape> kTemplates = {
    {"Wall", {{3.0f, 3.5f, 0.8f}, true}},
    {"Saw", {{2.0f, 1.6f, 0.3f}, false}},
    {"Log", {{5.0f, 0.7f, 0.7f}, false}},
};
// x runs from -12 to 12 between the side walls, and a way through must be at least the racer's 1 m
// wide.
const CourseBounds kCourse{12.0f, 1.0f, 0.25f};  // a 24 m course, racers 1 m wide

// Height is fixed at 1 and only the x scale can vary, since the cases differ in where an obstacle
// stands, how it is turned and how wide it is.
ObstacleData At(const char* id, float x, float z, float turnY = 0.0f, float scaleX = 1.0f) {
  return {id, {x, 1.0f, z}, {scaleX, 1.0f, 1.0f}, {0.0f, turnY, 0.0f}};
}

// A row of walls side by side across the course at z, leaving out the x ranges of gaps.
std::vector<ObstacleData> Row(const char* id, float z, float from, float to, float width = 3.0f) {
  std::vector<ObstacleData> row;
  // The loop steps by left edges and places centres half a width further on: walls from -12 to 12
  // get centres -10.5, -7.5 and so on to 10.5, eight in all. The extra 0.001 keeps rounding from
  // dropping the last one.
  for (float left = from; left + width <= to + 0.001f; left += width) row.push_back(At(id, left + width * 0.5f, z));
  return row;
}

// Keeps the parts in order, so an obstacle's index counts on through the earlier parts.
std::vector<ObstacleData> Join(std::vector<std::vector<ObstacleData>> parts) {
  std::vector<ObstacleData> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One level layout with the findings it must give; an empty kinds list means the level has to pass
// without any.
struct CheckCase {
  const char* what;
  std::vector<ObstacleData> obstacles;
  std::vector<LevelFinding::Kind> kinds;  // in order
  int firstObstacle;                      // the first finding's obstacle, -1 for the course
};

using K = LevelFinding::Kind;

const std::vector<CheckCase>& Cases() {
  // The gap sizes follow from the template widths. Walls centred at -1.8 and 1.8 end at -0.3 and
  // 0.3, leaving 0.6 m. Rows at z 40 and 42 are 0.8 m deep each, so 1.2 m stays open between them;
  // at 40 and 40.5 they overlap and shut the passage.
  static const std::vector<CheckCase> cases = {
      {"a clean level", {At("Wall", -6.0f, 20.0f), At("Log", 4.0f, 30.0f), At("Saw", 0.0f, 50.0f)}, {}, -1},
      {"a copy-suffixed name matches no template", {At("Log", 0.0f, 10.0f), At("Log (1)", 0.0f, 20.0f)},
       {K::UnknownTemplate}, 1},
      {"past the finish at 80", {At("Wall", 0.0f, 80.5f)}, {K::PastFinish}, 0},
      {"behind the start barrier", {At("Log", 0.0f, -3.0f)}, {K::BehindStart}, 0},
      {"a wall 3 m wide at x 11 reaches 12.5", {At("Wall", 11.0f, 30.0f)}, {K::OutsideWalls}, 0},
      {"the same wall turned 90 degrees is 0.8 m across and fits", {At("Wall", 11.5f, 30.0f, 90.0f)}, {}, -1},
      {"a log scaled to 6 m reaches both walls", {At("Log", 0.0f, 30.0f, 0.0f, 6.0f)}, {K::OutsideWalls}, 0},
      {"eight walls wall off the whole width", Row("Wall", 40.0f, -12.0f, 12.0f), {K::CourseClosed}, -1},
      {"eight logs are jumped", Row("Log", 40.0f, -12.0f, 8.0f, 5.0f), {}, -1},
      {"a 3 m gap lets racers through", Join({Row("Wall", 40.0f, -12.0f, 0.0f), Row("Wall", 40.0f, 3.0f, 12.0f)}), {},
       -1},
      {"a 0.6 m gap is narrower than a racer",
       Join({Row("Wall", 40.0f, -12.0f, -3.0f), {At("Wall", -1.8f, 40.0f), At("Wall", 1.8f, 40.0f)},
             Row("Wall", 40.0f, 3.0f, 12.0f)}),
       {K::CourseClosed}, -1},
      {"two rows whose gaps lie at opposite walls, a racer's width apart",
       Join({Row("Wall", 40.0f, -12.0f, 9.0f), Row("Wall", 42.0f, -9.0f, 12.0f)}), {}, -1},
      {"two rows with opposite gaps pressed together leave no way round",
       Join({Row("Wall", 40.0f, -12.0f, 9.0f), Row("Wall", 40.5f, -9.0f, 12.0f)}), {K::CourseClosed}, -1},
      {"a wall turned 90 degrees in the 3 m gap leaves 1.1 m on each side",
       Join({Row("Wall", 40.0f, -12.0f, 9.0f), {At("Wall", 10.5f, 40.0f, 90.0f)}}), {}, -1},
      {"the same wall left across the gap closes it", Join({Row("Wall", 40.0f, -12.0f, 9.0f), {At("Wall", 10.5f, 40.0f)}}),
       {K::CourseClosed}, -1},
      {"saws across the whole width are jumped", Row("Saw", 40.0f, -12.0f, 12.0f, 2.0f), {}, -1},
  };
  return cases;
}

TEST(LevelChecksTest, FindsWhatWouldSpoilTheRace) {
  for (const CheckCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    MapData level;
    level.FinishPositionZ = 80.0f;
    level.obstacleDatas = c.obstacles;
    const auto findings = LevelChecks::Run(level, kTemplates, kCourse);
    // The kinds are compared as a whole list, so an extra, missing or reordered finding fails the
    // case. The messages are gathered only to explain a failure.
    std::vector<K> kinds;
    std::string messages;
    for (const auto& f : findings) {
      kinds.push_back(f.kind);
      messages += f.message + "\n";
    }
    EXPECT_EQ(kinds, c.kinds) << messages;
    // A layout that passes has no first finding to look at, and its -1 in the table goes unused.
    if (!findings.empty()) {
      EXPECT_EQ(findings.front().obstacle, c.firstObstacle) << messages;
    }
  }
}

TEST(LevelChecksTest, MessagesNameTheObstacleAndWhere) {
  MapData level;
  level.FinishPositionZ = 80.0f;
  // The eight walls take indices 0 to 7, so the obstacle added next is number 8.
  level.obstacleDatas = Row("Wall", 40.0f, -12.0f, 12.0f);
  level.obstacleDatas.push_back(At("Pilar", 0.0f, 20.0f));
  const auto findings = LevelChecks::Run(level, kTemplates, kCourse);
  ASSERT_EQ(findings.size(), 2u);
  // The finding about a single obstacle comes before the one about the whole course, though the
  // pillar was added last.
  EXPECT_EQ(findings[0].message, "obstacle 8 (Pilar): no obstacle template has this name; the race puts a random one here");
  // The walls' near faces are at z 39.6, half their 0.8 m depth before 40, so the place named lies
  // just in front of them.
  EXPECT_EQ(findings[1].message, "walls close the course near z 39.00: no way through 1.00 m wide");
}

}  // namespace
