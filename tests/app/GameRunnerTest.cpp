#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "engine/input/InputScriptParser.h"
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

// The first race of seed 7 played by the window script, headless: the report lists the race's
// light phases on the script's own clock. The times are this seed's: each green starts where the
// script says; the doll turns red two frames (0.03 s) after the green timer the script notes ends.
TEST(GameRunnerTest, ReportOfAScriptedRaceListsItsLightPhasesOnTheScriptsClock) {
  engine::tests::TempFolder data;
  GameOptions options;
  options.headless = true;
  options.seconds = 40.0;
  options.seed = 7;
  options.dataDir = data.Path().string();
  options.report = (data.Path() / "report.json").string();
  const auto script = std::filesystem::path(FREEZELINE_FIXTURES_DIR) / "scripts" / "race-window.txt";
  GameRunner runner(options, engine::InputScriptParser::Load(script));
  ASSERT_EQ(runner.Run(), 0);
  std::ifstream in(*options.report);
  const auto report = nlohmann::json::parse(in);
  ASSERT_EQ(report["races"].size(), 1u);
  const auto& race = report["races"][0];
  EXPECT_EQ(race["levelId"], 1);
  EXPECT_EQ(race["outcome"], "win");
  EXPECT_EQ(race["place"], 1);
  const struct {
    double time;
    const char* light;
  } kPhases[] = {{6.63, "green"}, {10.08, "red"},  {12.20, "green"}, {14.45, "red"},
                 {18.33, "green"}, {20.30, "red"}, {24.22, "green"}, {27.60, "red"}, {29.45, "green"}};
  const auto& changes = race["phaseChanges"];
  ASSERT_GE(changes.size(), std::size(kPhases) + 1);
  EXPECT_EQ(changes[0]["light"], "red") << "the doll stands red behind the barrier";
  EXPECT_LT(changes[0]["time"].get<double>(), 2.0) << "the race opens within the boot's first seconds";
  for (size_t i = 0; i < std::size(kPhases); ++i) {
    EXPECT_NEAR(changes[i + 1]["time"].get<double>(), kPhases[i].time, 0.011) << i;
    EXPECT_EQ(changes[i + 1]["light"], kPhases[i].light) << i;
  }
}

}  // namespace
