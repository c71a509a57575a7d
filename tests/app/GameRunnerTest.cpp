#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(GameRunnerTest, HeadlessRunPlaysTheAskedNumberOfFramesFromTheBootScene) {
  engine::tests::TempFolder data;
  GameOptions options;
  options.headless = true;
  options.seconds = 0.5;
  options.dataDir = data.Path().string();
  GameRunner runner(options);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 30);
  EXPECT_EQ(runner.GetEngine().ActiveSceneIndex(), static_cast<int>(SceneIndex::Boot));
  EXPECT_EQ(runner.GetEngine().Time().frameCount, 30);
  auto* platform = runner.GetEngine().GetSystem<engine::PlatformServices>();
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->Data().Path(), std::filesystem::absolute(data.Path()));
}

}  // namespace
