#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include "content/GameScenes.h"

namespace {

TEST(GameRunnerTest, HeadlessRunPlaysTheAskedNumberOfFramesFromTheBootScene) {
  GameOptions options;
  options.headless = true;
  options.seconds = 0.5;
  GameRunner runner(options);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 30);
  EXPECT_EQ(runner.GetEngine().ActiveSceneIndex(), static_cast<int>(SceneIndex::Boot));
  EXPECT_EQ(runner.GetEngine().Time().frameCount, 30);
}

}  // namespace
