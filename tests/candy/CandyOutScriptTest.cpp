/*
 * Checks a single candy piece without a scene: the first break request starts a short tween to the
 * piece's target place and size, and later requests are refused.
 */
#include "src/candy/CandyOutScript.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

class CandyOutScriptTest : public testing_support::EngineFixture {
protected:
  void SetUp() override { engine.AddSystem<engine::TweenSystem>(); }
};

TEST_F(CandyOutScriptTest, PopsOffOnceToItsPlaceAndSizeInATenthOfASecond) {
  auto& object = engine.CreateGameObject("Piece");
  object.transform().SetLocalPosition({1, 0, 0});
  auto& piece = object.AddComponent<CandyOutScript>();
  piece.BreakPos = {2, -1, 0};
  piece.BreakScale = glm::vec3(0.5f);
  EXPECT_TRUE(piece.DoBreak());
  EXPECT_FALSE(piece.DoBreak());
  // Halfway through the 0.1 s move, so x lies strictly between 1 and 2.
  RunFrames(3);  // 0.05 s: on its way
  EXPECT_GT(object.transform().localPosition().x, 1.0f);
  EXPECT_LT(object.transform().localPosition().x, 2.0f);
  // Seven frames make about 0.117 s, past the end, so exact equality holds.
  RunFrames(4);
  EXPECT_EQ(object.transform().localPosition(), piece.BreakPos);
  EXPECT_EQ(object.transform().localScale(), piece.BreakScale);
}

}  // namespace
