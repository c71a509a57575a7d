/*
 * Plays one candy and checks what sets off a break point: a foreign collider placed on it does
 * nothing, while the candy's own needle breaks the matching piece, and only once.
 */
#include "src/candy/BreakPointController.h"

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "src/candy/CandyOutScript.h"
#include "tests/candy/CandyFixture.h"

namespace candy_tests {
namespace {

using BreakPointControllerTest = CandyFixture;

TEST_F(BreakPointControllerTest, OnlyTheNeedleFiresAPointAndOnlyOnce) {
  OpenCandy(0, kFrame);
  Play(kFrame);
  BreakPointController* point = nullptr;
  for (auto* p : engine.FindObjectsOfType<BreakPointController>())
    if (p->Index == 3) point = p;
  ASSERT_NE(point, nullptr);
  const glm::vec3 at = point->transform().position();

  // Shares the point's exact position, so overlap alone is shown not to break piece 3.
  auto& stranger = engine.CreateGameObject("Stranger");
  stranger.AddComponent<engine::SphereCollider>(0.05f);
  stranger.transform().SetPosition(at);
  RunFrames(3);
  EXPECT_TRUE(point->gameObject().activeSelf());
  EXPECT_FALSE(candy->candyOutScripts[3]->isBreak);

  candy->Nail->SetPosition(at);
  RunFrames(3);
  EXPECT_FALSE(point->gameObject().activeSelf());
  EXPECT_TRUE(candy->candyOutScripts[3]->isBreak);
  // Reads 1 although point 3 was hit, so this is not the index of the point.
  EXPECT_EQ(candy->CurrentInCandyIndex, 1);
  RunFrames(3);  // the needle stays inside: nothing more happens
  EXPECT_EQ(candy->CurrentInCandyIndex, 1);
}

}  // namespace
}  // namespace candy_tests
