/*
 * Checks how a finger drag becomes camera input. OnDrag keeps a direction in the rig, and the two
 * getters scale it by the frame time, so a frame of known length has to run before they are read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/racers/RotateCameraController.h"
#include "tests/support/EngineFixture.h"

namespace {

class RotateCameraControllerTest : public testing_support::EngineFixture {
protected:
  void Drag(glm::vec2 delta) {
    engine::PointerEventData data;
    data.delta = delta;
    rig.OnDrag(data);
  }
  RotateCameraController& rig = engine.CreateGameObject("Rig").AddComponent<RotateCameraController>();
};

TEST_F(RotateCameraControllerTest, DragDirectionPerSecondWithInversion) {
  struct Case {
    glm::vec2 delta;
    bool invertH, invertV;
    float horizontal, vertical;
  };
  // Frames of 0.1 s: a unit direction gives 0.01 / 0.1 = 0.1 per axis.
  const Case cases[] = {
      {{30, 0}, false, false, 0.1f, 0.0f}, {{0, 5}, false, false, 0.0f, -0.1f},
      {{0, 5}, false, true, 0.0f, 0.1f},   {{-3, 4}, true, false, 0.06f, -0.08f},
      {{0, 0}, false, false, 0.0f, 0.0f},
  };
  RunFrames(1, 0.1);
  for (const Case& c : cases) {
    rig.invertHorizontalInput = c.invertH;
    rig.invertVerticalInput = c.invertV;
    Drag(c.delta);
    EXPECT_NEAR(rig.GetHorizontalCameraInput(), c.horizontal, 1e-5f);
    EXPECT_NEAR(rig.GetVerticalCameraInput(), c.vertical, 1e-5f);
  }
}

TEST_F(RotateCameraControllerTest, AStillFingerKeepsTurningUntilTheDragEnds) {
  RunFrames(1, 0.1);
  engine::PointerEventData data;
  rig.OnBeginDrag(data);
  Drag({10, 0});
  RunFrames(3, 0.1);
  EXPECT_NEAR(rig.GetHorizontalCameraInput(), 0.1f, 1e-5f);
  rig.OnEndDrag(data);
  EXPECT_EQ(rig.DirValue, glm::vec2(0.0f));
  EXPECT_EQ(rig.GetHorizontalCameraInput(), 0.0f);
}

TEST_F(RotateCameraControllerTest, NoInputWhilePaused) {
  RunFrames(1, 0.1);
  Drag({10, 10});
  // The next frame then has zero length, and dividing by it would give no finite value; the
  // expected input is 0.
  engine.Time().timeScale = 0.0;
  RunFrames(1, 0.1);
  EXPECT_EQ(rig.GetHorizontalCameraInput(), 0.0f);
  EXPECT_EQ(rig.GetVerticalCameraInput(), 0.0f);
}

}  // namespace
