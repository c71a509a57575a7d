/*
 * Checks how a Path measures its length and finds points by distance or by fraction, for straight
 * and for smooth paths, open and closed. Most tests use a unit square, where the expected
 * distances can be read off directly.
 */
#include <gtest/gtest.h>

#include "engine/tween/Path.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The sides are 1 long, so on a straight path node i lies at distance i. Open, the path has three
// sides; closing it adds the fourth, back to the origin.
const std::vector<glm::vec3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};

TEST(TweenPathTest, LinearPathIsMeasuredAlongItsSides) {
  const Path open(kSquare);
  EXPECT_FLOAT_EQ(open.Length(), 3.0f);
  EXPECT_EQ(open.NodeCount(), 4);
  // Two units lead to (1, 0, 1), and the remaining half goes back along x to 0.5.
  ExpectNear(open.PointAtDistance(2.5f), {0.5f, 0, 1});
  // PointAt takes a fraction of the length: 0.5 of 3 is 1.5 units.
  ExpectNear(open.PointAt(0.5f), {1, 0, 0.5f});

  const Path closed(kSquare, PathType::Linear, true);
  EXPECT_FLOAT_EQ(closed.Length(), 4.0f);
  EXPECT_EQ(closed.NodeCount(), 5);  // back to the first point
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(closed.NodeDistance(i), static_cast<float>(i));
  ExpectNear(closed.PointAtDistance(3.5f), {0, 0, 0.5f});
  ExpectNear(closed.PointAt(1.0f), {0, 0, 0});
}

TEST(TweenPathTest, DistancesBeyondTheEndsAreHeldAtTheEnds) {
  const Path path(kSquare);
  // Distances are held at the ends and do not wrap round or run on past them.
  ExpectNear(path.PointAtDistance(-1.0f), kSquare.front());
  ExpectNear(path.PointAtDistance(99.0f), kSquare.back());
}

TEST(TweenPathTest, SmoothPathPassesThroughEveryPoint) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    const Path path(kSquare, PathType::CatmullRom, closed);
    EXPECT_GT(path.Length(), closed ? 4.0f : 3.0f);  // the curve bulges past the chords
    EXPECT_LT(path.Length(), closed ? 5.0f : 4.0f);
    // A closed path has one node more than the square has points; the modulo maps that fifth node
    // back to the first point.
    for (int i = 0; i < path.NodeCount(); ++i)
      ExpectNear(path.PointAtDistance(path.NodeDistance(i)),
                 kSquare[static_cast<size_t>(i) % kSquare.size()]);
  }
}

TEST(TweenPathTest, SmoothPathKeepsAnEvenPaceOnAStraightLine) {
  const Path path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, PathType::CatmullRom);
  EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
  // Equal distances must give equal steps along the line, also between the points, which is where
  // the 0.37 stride puts every sample but the first.
  for (float d = 0.0f; d <= 3.0f; d += 0.37f) ExpectNear(path.PointAtDistance(d), {d, 0, 0}, 1e-3f);
}

TEST(TweenPathTest, PathsOfFewerThanTwoPointsHaveNoLength) {
  // With no points at all, a lookup gives the origin.
  const Path empty;
  EXPECT_EQ(empty.Length(), 0.0f);
  EXPECT_EQ(empty.NodeCount(), 0);
  ExpectNear(empty.PointAt(0.5f), {0, 0, 0});
  // Asking for a smooth, closed path changes nothing with one point: the length stays 0, no
  // closing node is added and each lookup gives that point, so the zero length must not be divided
  // by.
  const Path single({{2, 3, 4}}, PathType::CatmullRom, true);
  EXPECT_EQ(single.Length(), 0.0f);
  EXPECT_EQ(single.NodeCount(), 1);
  EXPECT_EQ(single.NodeDistance(0), 0.0f);
  ExpectNear(single.PointAt(0.7f), {2, 3, 4});
}

}  // namespace
}  // namespace engine
