#include "content/CandyTemplates.h"

#include <gtest/gtest.h>

#include "engine/tween/PathFollower.h"
#include "src/candy/BreakPointController.h"
#include "tests/candy/CandyFixture.h"

namespace candy_tests {
namespace {

/// Each template numbers its break points from 0 along the needle's path, the last at its end.
class CandyTemplatesTest : public CandyFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CandyTemplatesTest, BreakPointsRunInPathOrderAndTheLastSitsAtTheEnd) {
  OpenCandy(GetParam(), kFrame);
  const engine::Path& path = candy->tweenPath->path();
  auto points = engine.FindObjectsOfType<BreakPointController>();
  ASSERT_EQ(points.size(), candy->candyOutScripts.size());
  ASSERT_EQ(static_cast<int>(points.size()), CandyTemplates::kBreakPoints);
  float previous = -1.0f;
  for (int index = 0; index < CandyTemplates::kBreakPoints; ++index) {
    const BreakPointController* point = nullptr;
    for (auto* p : points)
      if (p->Index == index) point = p;
    ASSERT_NE(point, nullptr) << index;
    // Where along the path the point lies: the nearest of many samples.
    float best = 1e9f, at = 0.0f;
    for (int s = 0; s <= 2000; ++s) {
      const float d = glm::distance(path.PointAt(s / 2000.0f), point->transform().position());
      if (d < best) {
        best = d;
        at = s / 2000.0f;
      }
    }
    EXPECT_LT(best, 1e-3f) << index;
    EXPECT_GT(at, previous) << index;
    previous = at;
  }
  EXPECT_FLOAT_EQ(previous, 1.0f);
  EXPECT_GT(glm::distance(path.PointAt(0.0f), path.PointAt(1.0f)), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, CandyTemplatesTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace candy_tests
