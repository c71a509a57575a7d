/*
 * Plays the whole game inside the test process through GameRunner and checks what a run leaves
 * behind: its exit code, frame count, report, console text and files. Each test makes its
 * temporary data folder before the runner, so the folder outlives the game that writes to it.
 * Where the console is captured, the capture also comes before the runner, so messages from its
 * construction are caught. Headless gives several tests a base of three frames, which those
 * needing another length clear.
 */
#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "engine/input/InputScriptParser.h"
#include "engine/platform/PlatformServices.h"
#include "src/candy/CandyAutoPlayer.h"
#include "src/home/HomeAutoPlayer.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/race/RaceWatcher.h"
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
  // Half a second makes 30 frames, so a headless run advances in steps of 1/60 second.
  EXPECT_EQ(runner.FramesRun(), 30);
  EXPECT_EQ(runner.GetEngine().ActiveSceneIndex(), static_cast<int>(SceneIndex::Boot));
  EXPECT_EQ(runner.GetEngine().Time().frameCount, 30);
  auto* platform = runner.GetEngine().GetSystem<engine::PlatformServices>();
  ASSERT_NE(platform, nullptr);
  // The folder is compared in absolute form, because the platform layer holds an absolute path.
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
  // The runner is still alive here, so the report must be complete on disk by the time Run
  // returns.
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
  // Long enough to cover the last phase checked below, at 29.97 seconds.
  options.seconds = 40.0;
  options.seed = 7;
  options.dataDir = data.Path().string();
  options.report = (data.Path() / "report.json").string();
  const auto script = std::filesystem::path(FREEZELINE_FIXTURES_DIR) / "scripts" / "race-window.txt";
  GameRunner runner(options, engine::InputScriptParser::Load(script));
  ASSERT_EQ(runner.Run(), 0);
  std::ifstream in(*options.report);
  const auto report = nlohmann::json::parse(in);
  // Exactly one race is required before its entry is read, as indexing an empty list would be
  // invalid.
  ASSERT_EQ(report["races"].size(), 1u);
  const auto& race = report["races"][0];
  EXPECT_EQ(race["levelId"], 1);
  EXPECT_EQ(race["outcome"], "win");
  EXPECT_EQ(race["place"], 1);
  const struct {
    double time;
    const char* light;
  } kPhases[] = {{6.63, "green"}, {10.08, "red"},  {13.87, "green"}, {15.42, "red"},
                 {17.42, "green"}, {20.98, "red"}, {23.85, "green"}, {26.25, "red"}, {29.97, "green"}};
  const auto& changes = race["phaseChanges"];
  // Entry 0 is the opening red, checked on its own, so row i of the table belongs to entry i + 1
  // and at least ten changes are needed. Further changes after the last row are allowed.
  ASSERT_GE(changes.size(), std::size(kPhases) + 1);
  EXPECT_EQ(changes[0]["light"], "red") << "the doll stands red behind the barrier";
  EXPECT_LT(changes[0]["time"].get<double>(), 2.0) << "the race opens within the boot's first seconds";
  for (size_t i = 0; i < std::size(kPhases); ++i) {
    // The tolerance takes up the rounding of the table to hundredths, yet stays below one frame of
    // 1/60 second.
    EXPECT_NEAR(changes[i + 1]["time"].get<double>(), kPhases[i].time, 0.011) << i;
    EXPECT_EQ(changes[i + 1]["light"], kPhases[i].light) << i;
  }
}

// Holds what the game prints on the console while it lives.
class ConsoleCapture {
public:
  // Each rdbuf call installs the new buffer and returns the old one, kept for the destructor. The
  // text streams are declared first, so their buffers exist by then.
  ConsoleCapture() : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
  ~ConsoleCapture() {
    // Both console streams outlive this object, so they must stop pointing at its buffers before
    // those are destroyed.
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
    // True points the report at the file, false the log file.
    bool report;
    std::filesystem::path file;
    std::string error;
  };
  // Neither the file nor its folder exists, and the message names the folder.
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
      // The constructor itself has to refuse the path; Run is not called, so nothing of the game
      // has been played when the error arrives.
      GameRunner runner(options);
      // Reached only when the constructor accepts the path.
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
    // Headless asked for three frames; clearing them lets the two seconds set the length, which
    // gives the 120 frames in the summary.
    options.frames.reset();
    ConsoleCapture console;
    {
      // The inner scope ends the runner before the log file and the console are read, so anything
      // written while it shuts down is included.
      GameRunner runner(options);
      ASSERT_EQ(runner.Run(), 0);
    }
    std::ifstream in(*options.logFile);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The boot logs the whole level catalogue as one information line.
    EXPECT_NE(file.find("[info] LoadLocalData"), std::string::npos);
    // Comparing with the flag covers both passes: the information line must be on the console when
    // verbose and absent when quiet. The log file has it either way, and the warning below goes to
    // stderr in both.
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
  // Far less than one frame of 1/60 second, so rounding down would give no frames at all; the run
  // must still play one.
  options.seconds = 1e-9;
  ConsoleCapture console;
  GameRunner runner(options);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.FramesRun(), 1);
}

// Something in the way of the save's temporary file makes every save fail, even for root.
TEST(GameRunnerTest, ARaceWhoseRewardCannotBeSavedPlaysOnButDoesNotExitZero) {
  engine::tests::TempFolder data;
  // A folder stands where the temporary file would be opened, and the folder inside it keeps it
  // from being removed as an empty one.
  std::filesystem::create_directories(data.Path() / "data.dat.tmp" / "in the way");
  GameOptions options = Headless(data);
  options.frames.reset();
  options.autoplay = "careful";
  // With the frame count cleared, the run ends after one finished race.
  options.races = 1;
  ConsoleCapture console;
  GameRunner runner(options);
  // The race itself is played to its end, as the summary's count of one shows, so the exit code is
  // what tells a calling script that progress was lost.
  EXPECT_EQ(runner.Run(), 1);
  EXPECT_NE(console.Err().find("[error] DataController: progress not saved, the previous save is kept"),
            std::string::npos);
  // The failed save has to be reported where it happens; an exception escaping into the routine
  // would show up with this text.
  EXPECT_EQ(console.Err().find("Exception in routine"), std::string::npos) << console.Err();
  EXPECT_NE(console.Err().find("freezeline: the last progress could not be saved"), std::string::npos);
  EXPECT_NE(console.Out().find(", 1 races; "), std::string::npos) << console.Out();
}

TEST(GameRunnerTest, AScreenshotWithoutADisplayIsAFailure) {
  engine::tests::TempFolder data;
  GameOptions options = Headless(data);
  // A windowed run is asked for and then both display variables are taken away, so there is no
  // window to take a picture of.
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

// A long run that nothing reports on must hold the same record after a thousand races as after
// one: three races won with the reward doubled (each followed by a candy game and a home visit)
// leave only the
// latest entry of each automatic player, no scene or log history, and a player at the controls
// gets no race account at all.
TEST(GameRunnerTest, ARunNothingReadsKeepsNoRecordFromRaceToRace) {
  engine::tests::TempFolder data;
  GameOptions options = Headless(data);
  options.frames.reset();
  options.autoplay = "careful";
  options.doubleReward = true;
  options.races = 3;
  ConsoleCapture console;
  GameRunner runner(options);
  // Whether a record is kept is already settled by construction, before the first frame. These
  // options name no report and leave keepRecord at its default.
  EXPECT_FALSE(runner.KeepsRecord());
  ASSERT_EQ(runner.Run(), 0);
  const auto players = runner.GetEngine().FindObjectsOfType<RaceAutoPlayer>();
  ASSERT_EQ(players.size(), 1u);
  // The number of races is counted apart from the list of their records, so it still reaches 3
  // while the list holds one entry.
  EXPECT_EQ(players[0]->racesEnded, 3);
  ASSERT_EQ(players[0]->races.size(), 1u);
  EXPECT_EQ(players[0]->races[0]["outcome"], "win") << "the last race's own record stays for the balance run";
  // The three automatic players sit on the same object, so the other two are found through the
  // race player's own.
  const auto* home = players[0]->gameObject().GetComponent<HomeAutoPlayer>();
  const auto* candy = players[0]->gameObject().GetComponent<CandyAutoPlayer>();
  ASSERT_TRUE(home && candy);
  EXPECT_EQ(home->visits.size(), 1u);
  EXPECT_EQ(candy->candies.size(), 1u);
  // The report can still be asked for when no record is kept; its lists are then empty.
  const auto report = runner.Report().ToJson();
  EXPECT_TRUE(report["scenes"].empty());
  EXPECT_TRUE(report["log"].empty());

  // The second half has no automatic player and keeps the three frames from Headless, too few to
  // leave the first scene. With a record kept there is one RaceWatcher and one scene entry;
  // without it there are none.
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept for a caller" : "nobody reads it");
    GameOptions watched = Headless(data);
    watched.keepRecord = kept;
    GameRunner player(watched);
    EXPECT_EQ(player.KeepsRecord(), kept);
    ASSERT_EQ(player.Run(), 0);
    EXPECT_EQ(player.GetEngine().FindObjectsOfType<RaceWatcher>().size(), kept ? 1u : 0u);
    EXPECT_EQ(player.Report().ToJson()["scenes"].size(), kept ? 1u : 0u);
  }
}

}  // namespace
