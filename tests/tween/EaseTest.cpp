/*
 * Checks the easing curves against one table of known points and against the symmetries that tie
 * the curves of a family together. The tests share that table, so a new row is covered by each of
 * them, but the symmetry test also depends on the order of the rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// One known point of a curve; the name is there only to label a failure.
struct EasePoint {
  Ease ease;
  const char* name;
  float t;
  float expected;
};

// In and Out curves are checked halfway; InOut curves are symmetric about the midpoint, so they
// are checked a quarter of the way in, where they differ from each other.
constexpr EasePoint kPoints[] = {
    {Ease::Linear, "Linear", 0.5f, 0.5f},
    {Ease::InSine, "InSine", 0.5f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.5f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.25f, 0.1464466f},
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
    {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.5f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.25f, 0.03125f},
    {Ease::InQuint, "InQuint", 0.5f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.25f, 0.015625f},
    {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.25f, 0.015625f},
    {Ease::InCirc, "InCirc", 0.5f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.5f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.25f, 0.0669873f},
    {Ease::InBack, "InBack", 0.5f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.25f, -0.0996818f},
    {Ease::InElastic, "InElastic", 0.5f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.5f, 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.25f, -0.0078125f},
    {Ease::InBounce, "InBounce", 0.5f, 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.25f, 0.1171875f},
};

TEST(TweenEaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidPoint) {
  for (const EasePoint& p : kPoints) {
    SCOPED_TRACE(p.name);
    // The ends are compared exactly, so that a finished tween lands on its target. The formula
    // that fits the InExpo row, 2^(10t - 10), gives about 0.001 at t = 0, so the ends need
    // handling of their own.
    EXPECT_EQ(EvaluateEase(p.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(p.ease, 1.0f), 1.0f);
    // A handy check on the table: an InOut value at a quarter is half the In value at a half, as
    // in 0.25 / 2 = 0.125 for Quad. Back is the exception, with a stronger overshoot in its InOut
    // form.
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f);
  }
}

TEST(TweenEaseTest, ProgressOutsideTheDurationIsHeldAtTheEnds) {
  for (const EasePoint& p : kPoints) {
    SCOPED_TRACE(p.name);
    // It is the progress that is held, not the result: Back and Elastic still leave the range from
    // 0 to 1 in between. NaN counts as no progress.
    EXPECT_EQ(EvaluateEase(p.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(p.ease, 1.5f), 1.0f);
    EXPECT_EQ(EvaluateEase(p.ease, std::nanf("")), 0.0f);
  }
}

TEST(TweenEaseTest, OutCurvesMirrorTheirInCurvesAndInOutCurvesAreSymmetric) {
  // Curve families: In, Out, InOut are consecutive in the table, after Linear.
  for (size_t i = 1; i + 2 < std::size(kPoints); i += 3) {
    // Row 0 is Linear, so families start at rows 1, 4, 7 and so on up to 28. A row inserted out of
    // order would pair curves from different families.
    const Ease in = kPoints[i].ease, out = kPoints[i + 1].ease, inOut = kPoints[i + 2].ease;
    SCOPED_TRACE(kPoints[i].name);
    // Takes ten samples from 0.05 to 0.95, staying clear of the ends that are tested exactly
    // above.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      // An Out curve is its In curve turned by half a circle: for Quad at 0.5, 1 - 0.25 = 0.75.
      EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-5f) << t;
      EXPECT_NEAR(EvaluateEase(inOut, t), 1.0f - EvaluateEase(inOut, 1.0f - t), 1e-5f) << t;
    }
  }
}

}  // namespace
}  // namespace engine
