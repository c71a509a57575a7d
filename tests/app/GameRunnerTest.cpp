#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "engine/platform/PlatformServices.h"
#include "src/state/DataController.h"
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

// Holds what the game prints on the console while it lives.
class ConsoleCapture {
public:
  ConsoleCapture() : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
  ~ConsoleCapture() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  std::string Out() const { return outText_.str(); }
  std::string Err() const { return errText_.str(); }

private:
  std::ostringstream outText_, errText_;
  std::streambuf* out_;
  std::streambuf* err_;
};

GameOptions Headless(const engine::tests::TempFolder& data) {
  GameOptions options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = data.Path().string();
  return options;
}

TEST(GameRunnerTest, AnOutputFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  engine::tests::TempFolder data;
  struct Case {
    const char* name;
    bool report;
    std::filesystem::path file;
    std::string error;
  };
  const auto missing = data.Path() / "missing" / "out.json";
  const Case cases[] = {
      {"report in a missing folder", true, missing, "--report " + missing.string() + ": its folder " +
                                                        missing.parent_path().string() + " does not exist"},
      {"report is a folder", true, data.Path(), "--report " + data.Path().string() + ": it is a folder"},
      {"log file is a folder", false, data.Path(), "--log-file " + data.Path().string() + ": it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameOptions options = Headless(data);
    (c.report ? options.report : options.logFile) = c.file.string();
    try {
      GameRunner runner(options);
      ADD_FAILURE() << "the run starts";
    } catch (const GameOptionsError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(GameRunnerTest, TheConsoleShowsWarningsAndASummaryAndVerboseShowsEveryLine) {
  engine::tests::TempFolder data;
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    GameOptions options = Headless(data);
    options.verbose = verbose;
    options.logFile = (data.Path() / "run.log").string();
    options.seconds = 2.0;
    options.frames.reset();
    ConsoleCapture console;
    {
      GameRunner runner(options);
      ASSERT_EQ(runner.Run(), 0);
    }
    std::ifstream in(*options.logFile);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The boot logs the whole level catalogue as one information line.
    EXPECT_NE(file.find("[info] LoadLocalData"), std::string::npos);
    EXPECT_EQ(console.Out().find("[info] LoadLocalData") != std::string::npos, verbose);
    EXPECT_NE(console.Err().find("[warning] Settings: no value for"), std::string::npos);
    EXPECT_NE(console.Out().find("freezeline: 120 frames; "), std::string::npos) << console.Out();
    EXPECT_NE(console.Out().find("errors; progress saved in " + (data.Path() / "data.dat").string()),
              std::string::npos) << console.Out();
  }
}

TEST(GameRunnerTest, ASliverOfASecondStillPlaysAFrame) {
  engine::tests::TempFolder data;
  GameOptions options = Headless(data);
  options.frames.reset();
  options.seconds = 1e-9;
  ConsoleCapture console;
  GameRunner runner(options);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 1);
}

// Something in the way of the save's temporary file makes every save fail, even for root.
TEST(GameRunnerTest, ARaceWhoseRewardCannotBeSavedPlaysOnButDoesNotExitZero) {
  engine::tests::TempFolder data;
  std::filesystem::create_directories(data.Path() / "data.dat.tmp" / "in the way");
  GameOptions options = Headless(data);
  options.frames.reset();
  options.autoplay = "careful";
  options.races = 1;
  ConsoleCapture console;
  GameRunner runner(options);
  EXPECT_EQ(runner.Run(), 1);
  EXPECT_NE(console.Err().find("[error] DataController: progress not saved, the previous save is kept"),
            std::string::npos);
  EXPECT_EQ(console.Err().find("Exception in routine"), std::string::npos) << console.Err();
  EXPECT_NE(console.Err().find("freezeline: the last progress could not be saved"), std::string::npos);
  EXPECT_NE(console.Out().find(", 1 races; "), std::string::npos) << console.Out();
}

TEST(GameRunnerTest, AScreenshotWithoutADisplayIsAFailure) {
  engine::tests::TempFolder data;
  GameOptions options = Headless(data);
  options.headless = false;
  options.screenshot = (data.Path() / "shot.png").string();
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ConsoleCapture console;
  GameRunner runner(options);
  EXPECT_EQ(runner.Run(), 1);
  EXPECT_NE(console.Err().find("no display, so the screenshot " + *options.screenshot + " cannot be taken"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
}

}  // namespace
