/*
 * Checks an object whose height falls from 10 to 2 as a racer advances along z, while its own x
 * and z stay put. The fixture links the two and sets the heights.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/racers/RelativePositionTimer.h"
#include "tests/support/EngineFixture.h"

namespace {

class RelativePositionTimerTest : public testing_support::EngineFixture {
protected:
  RelativePositionTimerTest() {
    display.transform().SetPosition({4, 0, 120});
    timer.Player = &player;
    timer.MaxTimerY = 10.0f;
    timer.MinTimerY = 2.0f;
  }
  engine::Transform& player = engine.CreateGameObject("Player").transform();
  engine::GameObject& display = engine.CreateGameObject("Timer");
  RelativePositionTimer& timer = display.AddComponent<RelativePositionTimer>();
};

TEST_F(RelativePositionTimerTest, SinksLinearlyWithTheRacerAndStaysWithinItsHeights) {
  struct Case {
    float playerZ, y;
  };
  // Halfway to 95, at 47.5, the height is 10 - 8 * 0.5 = 6; beyond either end it is held at 10 or
  // 2.
  const Case cases[] = {{0, 10}, {47.5f, 6}, {95, 2}, {-50, 10}, {300, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerZ);
    player.SetPosition({0, 0, c.playerZ});
    RunFrames(1);
    const glm::vec3 p = display.transform().position();
    EXPECT_NEAR(p.y, c.y, 1e-4f);
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 120.0f);
  }
}

TEST_F(RelativePositionTimerTest, ARacerStartingAtTheFarEndLeavesTheObjectAtTheTop) {
  // The starting place counts: the same z of 95 gave 2 above, after a start at 0.
  player.SetPosition({0, 0, 95});
  RunFrames(2);
  EXPECT_FLOAT_EQ(display.transform().position().y, 10.0f);
}

}  // namespace
