/*
 * Checks a prize wheel: a random draw is turned into a sector, the wheel eases round to that
 * sector's angle over four seconds, and the result is then announced. The fixture wires the wheel
 * object and a listener that stores the announced results. SpinWithDraw seeds the engine's
 * generator so that the next draw is known, after which tests step frames and compare angle, state
 * and results.
 */
#include "src/home/FortuneWheelManager.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

// What the wheel's listeners record; it outlives the engine.
struct Heard {
  std::vector<int> results;
};

class FortuneWheelManagerTest : public Heard, public testing_support::EngineFixture {
protected:
  FortuneWheelManagerTest() {
    wheel = &engine.CreateGameObject("Circle");
    manager = &engine.CreateGameObject("Wheel").AddComponent<FortuneWheelManager>();
    manager->Circle = wheel;
    manager->Complete.AddListener([this](int result) { results.push_back(result); });
  }

  // A seed whose first draw from 1 to 100 is the given number, so a spin's draw is known.
  static uint64_t SeedDrawing(int draw) {
    // Tries seeds in turn; the upper bound of the range is exclusive, so 101 allows a draw of 100.
    // If none fits, the test is marked failed and 0 comes back just to return a value.
    for (uint64_t seed = 1; seed < 1'000'000; ++seed) {
      engine::Random probe(seed);
      if (probe.Range(1, 101) == draw) return seed;
    }
    ADD_FAILURE() << "no seed draws " << draw;
    return 0;
  }
  void SpinWithDraw(int draw) {
    // The seed has to be set right before the spin, since another draw in between would use up the
    // known one.
    engine.Rng().SetSeed(SeedDrawing(draw));
    manager->TurnWheel();
  }
  float WheelAngle() const { return wheel->transform().eulerAngles().z; }

  engine::GameObject* wheel = nullptr;
  FortuneWheelManager* manager = nullptr;
};

TEST_F(FortuneWheelManagerTest, TheDrawPicksTheFirstSectorWhoseThresholdReachesIt) {
  // Thresholds are running totals, so the shares are 50, 30 and 20 in a hundred; a draw of 51
  // passes the first and stops at 80, sector 1.
  manager->RewardChance = {50, 80, 100};
  struct Case {
    int draw;
    int sector;
  };
  const Case cases[] = {{1, 0}, {50, 0}, {51, 1}, {80, 1}, {81, 2}, {100, 2}};
  for (const Case& c : cases) {
    SpinWithDraw(c.draw);
    EXPECT_EQ(manager->Result, c.sector) << "draw " << c.draw;
  }
}

TEST_F(FortuneWheelManagerTest, ADrawAboveTheLastThresholdRepeatsThePreviousResult) {
  manager->RewardChance = {50, 80, 90};
  SpinWithDraw(85);
  EXPECT_EQ(manager->Result, 2);
  SpinWithDraw(95);
  EXPECT_EQ(manager->Result, 2);
  // Here the previous result is 1, which shows that a missed draw keeps it and does not fall to
  // the last sector.
  SpinWithDraw(60);
  SpinWithDraw(100);
  EXPECT_EQ(manager->Result, 1);
}

TEST_F(FortuneWheelManagerTest, FourSectorsStopAtQuarterTurnsAfterFiveFullTurns) {
  manager->RewardChance = {25, 50, 75, 100};
  SpinWithDraw(10);
  EXPECT_EQ(manager->_sectorsAngles, (std::vector<float>{90, 180, 270, 360}));
  // Five turns are 1800 degrees and sector 0 stops at 90, hence 1890. The start angle for the next
  // spin is what remains modulo 360.
  EXPECT_EQ(manager->_finalAngle, 1890.0f);
  RunFrames(250);
  EXPECT_EQ(results, std::vector<int>{0});
  EXPECT_EQ(manager->_startAngle, 90.0f);
  EXPECT_NEAR(WheelAngle(), 90.0f, 1e-3f);

  SpinWithDraw(100);
  // The final angle is counted from zero, not from the last stop: 1800 + 360, so this spin covers
  // 2070 degrees from 90.
  EXPECT_EQ(manager->_finalAngle, 2160.0f);
  RunFrames(1);
  EXPECT_NEAR(WheelAngle(), 90.0f, 0.01f);  // the second spin sets off from where the first stopped
  RunFrames(249);
  EXPECT_EQ(results, (std::vector<int>{0, 3}));
  EXPECT_EQ(manager->_startAngle, 0.0f);
}

TEST_F(FortuneWheelManagerTest, TheSpinEasesInAndOutOverFourSeconds) {
  manager->RewardChance = {25, 50, 75, 100};
  SpinWithDraw(1);  // 0 to 1890 degrees
  struct Case {
    int frames;   // total frames of 1/60 s since the spin began
    float eased;  // 6p^5 - 15p^4 + 10p^3 at p = frames / 240
  };
  const Case cases[] = {{24, 0.00856f}, {60, 0.103515625f}, {120, 0.5f}, {180, 0.896484375f}};
  int run = 0;
  for (const Case& c : cases) {
    RunFrames(c.frames - run);
    run = c.frames;
    const float expected = std::fmod(1890.0f * c.eased, 360.0f);
    EXPECT_NEAR(WheelAngle(), expected, 0.1f) << "after " << c.frames << " frames";
    EXPECT_TRUE(results.empty());
  }
}

TEST_F(FortuneWheelManagerTest, CompleteIsHeardOnceJustAfterFourSecondsOfGameTime) {
  manager->RewardChance = {50, 100};
  SpinWithDraw(70);
  RunFrames(239);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(manager->_isStarted);
  // Frame 240 should reach 4 s; the extra one absorbs rounding in the summed frame times.
  RunFrames(2);
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_FALSE(manager->_isStarted);
  EXPECT_EQ(manager->_currentLerpRotationTime, 4.0f);  // a spin lasts 4 s
  EXPECT_NEAR(WheelAngle(), 0.0f, 1e-3f);  // 360 + 1800 reads back as 0
  RunFrames(300);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(FortuneWheelManagerTest, GameTimeDrivesTheSpin) {
  manager->RewardChance = {100};
  SpinWithDraw(5);
  engine.Time().timeScale = 0.5;
  // At half speed 470 frames are about 3.92 s of game time and 490 about 4.08 s, on either side of
  // the end.
  RunFrames(470);
  EXPECT_TRUE(results.empty());
  RunFrames(20);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(FortuneWheelManagerTest, ARemovedListenerIsNotCalled) {
  manager->RewardChance = {100};
  int other = 0;
  const int id = manager->Complete.AddListener([&other](int) { ++other; });
  manager->Complete.RemoveListener(id);
  SpinWithDraw(1);
  RunFrames(250);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(FortuneWheelManagerTest, AWheelWithoutSectorsDoesNotSpin) {
  engine::LogCapture log(engine.Logger());
  manager->TurnWheel();
  EXPECT_FALSE(manager->_isStarted);
  EXPECT_TRUE(log.Contains("no sectors"));
  RunFrames(300);
  EXPECT_TRUE(results.empty());
}

}  // namespace
