/*
 * Checks on which frames ShadowRefresh asks for the map to be drawn, with one call of Due standing
 * for one frame. An answer depends on the calls before it, so each test feeds its own fresh object
 * in order. No window is opened.
 */
#include "engine/render/ShadowRefresh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The course's coarse map is drawn again at most every 15 frames while something in it moves.
constexpr int kEvery = 15;

TEST(ShadowRefreshTest, TheMapIsDrawnAgainOnlyWhenItsCastersSunSceneOrSizeChange) {
  const glm::mat4 sun(1.0f);
  const glm::mat4 movedSun = glm::rotate(glm::mat4(1.0f), 0.1f, glm::vec3(1, 0, 0));
  // Only the addresses count: Due takes the scene as a plain pointer, so two ints can stand for
  // two scenes.
  const int scene = 0, otherScene = 0;
  const glm::ivec2 size{2048, 256};
  struct Frame {
    const char* what;
    int frames;  // this many frames alike
    glm::mat4 view;
    const void* scene;
    glm::ivec2 size;
    uint64_t casters;
    bool drawnOnTheFirst, drawnLater;
  };
  // The third row's draw starts the count: 14 frames are refused and the 15th is drawn, though its
  // casters value 3 equals the previous frame's. So the change must be held against the last draw,
  // not the last call.
  const Frame frames[] = {
      {"the first frame", 1, sun, &scene, size, 1, true, false},
      {"nothing moves for a long while", 200, sun, &scene, size, 1, false, false},
      {"a racer moves, long after the last draw", 1, sun, &scene, size, 2, true, false},
      {"it keeps moving: not before the 15th frame", 14, sun, &scene, size, 3, false, false},
      {"the 15th frame since the last draw", 1, sun, &scene, size, 3, true, false},
      {"it stops: not drawn again", 50, sun, &scene, size, 3, false, false},
      {"the sun moves: at once", 1, movedSun, &scene, size, 3, true, false},
      {"another scene: at once", 1, movedSun, &otherScene, size, 3, true, false},
      {"a resized map: at once", 1, movedSun, &otherScene, glm::ivec2(2048, 512), 3, true, false},
  };
  ShadowRefresh refresh;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ(refresh.Due(f.view, f.scene, f.size, f.casters, kEvery), f.drawnOnTheFirst);
    for (int i = 1; i < f.frames; ++i) ASSERT_EQ(refresh.Due(f.view, f.scene, f.size, f.casters, kEvery), f.drawnLater) << i;
  }
}

TEST(ShadowRefreshTest, WhileSomethingKeepsMovingTheMapIsDrawnEvery15thFrame) {
  ShadowRefresh refresh;
  int drawn = 0;
  // The casters value differs on each call, so draws fall on frames 0, 15, 30 and so on up to 135.
  for (uint64_t frame = 0; frame < 150; ++frame)
    if (refresh.Due(glm::mat4(1.0f), nullptr, {2048, 256}, frame, kEvery)) ++drawn;
  EXPECT_EQ(drawn, 10);
}

}  // namespace
}  // namespace engine
