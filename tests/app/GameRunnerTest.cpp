#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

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

TEST(GameRunnerTest, ReportListsTheScenesLoadedAndTheLog) {
  engine::tests::TempFolder data;
  GameOptions options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = data.Path().string();
  options.report = (data.Path() / "report.json").string();
  GameRunner runner(options);
  ASSERT_EQ(runner.Run(), 0);
  std::ifstream in(*options.report);
  const auto report = nlohmann::json::parse(in);
  ASSERT_TRUE(report["scenes"].is_array());
  EXPECT_EQ(report["scenes"][0]["index"], 0);
  EXPECT_EQ(report["scenes"][0]["frame"], 0);
  ASSERT_TRUE(report["log"].is_array());
  for (const auto& line : report["log"]) {
    EXPECT_TRUE(line["level"].is_string());
    EXPECT_TRUE(line["text"].is_string());
  }
}

}  // namespace
