/*
 * Checks how queued key and touch events turn into per-frame state: a case queues events on the
 * Input system, runs frames through the engine and reads the state back. Edges such as a key going
 * down last one frame, while a held key or finger goes on being reported until it is released.
 */
#include "engine/input/Input.h"

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class InputTest : public testing_support::EngineFixture {
protected:
  Input& input = engine.AddSystem<Input>();
};

TEST_F(InputTest, DownAndUpLastOneFrameWhileHeldLasts) {
  input.QueueKey("space", true);
  RunFrames(1);
  EXPECT_TRUE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  RunFrames(1);
  EXPECT_FALSE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  input.QueueKey("space", false);
  RunFrames(1);
  EXPECT_TRUE(input.GetKeyUp("space"));
  EXPECT_FALSE(input.GetKey("space"));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  input.QueueTouch(3, {10, 10}, TouchPhase::Began);
  RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.QueueTouch(3, {30, 10}, TouchPhase::Moved);
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last position: 30 - 10 = 20 in x, 10 - 10 = 0 in y.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 0));
  input.QueueTouch(3, {30, 10}, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ALiftOfAnUnknownFingerIsIgnored) {
  input.QueueTouch(9, {0, 0}, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace engine
