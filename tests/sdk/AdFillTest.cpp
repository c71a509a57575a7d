/*
 * Checks how an advert fill rule is read from text and how it then answers draws. A table of texts
 * exercises the parser, exact spelling and the 0 to 1 range included. The drawing tests seed
 * engine::Random themselves, so their counts repeat from run to run.
 */
#include "sdk/AdFill.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace sdk {
namespace {

TEST(AdFillTest, ParsesTheThreeForms) {
  struct Case {
    const char* text;
    bool parses;
    AdFill::Mode mode;
    double probability;
  };
  const Case cases[] = {
      {"always", true, AdFill::Mode::Always, 1.0},
      {"never", true, AdFill::Mode::Never, 0.0},
      {"probability 0.25", true, AdFill::Mode::Probability, 0.25},
      {"0.6", true, AdFill::Mode::Probability, 0.6},
      {"probability 1", true, AdFill::Mode::Probability, 1.0},
      {"probability 1.01", false, {}, 0},
      {"-0.1", false, {}, 0},
      {"Always", false, {}, 0},
      {"probability", false, {}, 0},
      {"", false, {}, 0},
      {"nan", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto fill = AdFill::Parse(c.text);
    ASSERT_EQ(fill.has_value(), c.parses);
    if (!fill) continue;
    EXPECT_EQ(fill->GetMode(), c.mode);
    EXPECT_DOUBLE_EQ(fill->GetProbability(), c.probability);
  }
}

TEST(AdFillTest, ProbabilityIsSeededAndNearItsRate) {
  auto fills = [](uint64_t seed, double p) {
    engine::Random rng(seed);
    const AdFill fill = AdFill::Probability(p);
    int filled = 0;
    for (int i = 0; i < 1000; ++i) filled += fill.Draw(rng) ? 1 : 0;
    return filled;
  };
  EXPECT_EQ(fills(5, 0.3), fills(5, 0.3));
  // 1000 draws at 0.3 should fill about 300; 60 either way is roughly four standard deviations of
  // 14.5.
  EXPECT_GT(fills(5, 0.3), 240);
  EXPECT_LT(fills(5, 0.3), 360);
  EXPECT_EQ(fills(5, 0.0), 0);
  EXPECT_EQ(fills(5, 1.0), 1000);
}

TEST(AdFillTest, AlwaysAndNeverDrawNothing) {
  engine::Random used(9), untouched(9);
  EXPECT_TRUE(AdFill::Always().Draw(used));
  EXPECT_FALSE(AdFill::Never().Draw(used));
  // Both generators start from seed 9, so equal next values show that neither draw consumed a
  // number.
  EXPECT_EQ(used.Next(), untouched.Next());
}

}  // namespace
}  // namespace sdk
