/*
 * Runs BalanceRun inside the test process, with its text going to a string stream, and checks the
 * exit code and the lines of figures. Each test also looks at the folders left on disk, since a
 * run has to clear away its own saves and leave those of others alone. The shared options fix the
 * seed, which lets two runs be compared text for text.
 */
#include "app/BalanceRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A balance run of seed 4 over levels first..last, each played `runs` times.
GameOptions BalanceOptions(int first, int last, int runs) {
  GameOptions options;
  options.balance = true;
  options.levelFirst = first;
  options.levelLast = last;
  options.runs = runs;
  options.seed = 4;
  return options;
}

TEST(BalanceRunTest, PlaysEachLevelOfTheRangeAndPrintsOneLineOfFiguresPerLevel) {
  engine::tests::TempFolder data;
  GameOptions options = BalanceOptions(2, 3, 1);
  options.dataDir = data.Path().string();
  std::ostringstream out;
  EXPECT_EQ(BalanceRun::Run(options, out), 0);
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u) << out.str();
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The range starts at level 2, hence 2 + i.
    EXPECT_EQ(lines[i].rfind("level " + std::to_string(2 + i) + ": races 1, win rate ", 0), 0u);
    EXPECT_NE(lines[i].find("median finish "), std::string::npos);
    EXPECT_NE(lines[i].find("computer survival "), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "every run's save folder is cleaned up";
}

TEST(BalanceRunTest, WorkerProcessesGiveTheSameFiguresAsOneJob) {
  engine::tests::TempFolder data;
  GameOptions options = BalanceOptions(2, 3, 2);
  options.dataDir = data.Path().string();
  std::ostringstream alone;
  ASSERT_EQ(BalanceRun::Run(options, alone), 0);
  // Nothing but the number of jobs changes between the two runs, so a difference in the text can
  // come only from splitting the work. The whole text is compared, which also holds the order of
  // the lines fixed.
  options.jobs = 3;
  std::ostringstream together;
  ASSERT_EQ(BalanceRun::Run(options, together), 0);
  ASSERT_EQ(Lines(alone.str()).size(), 2u) << alone.str();
  EXPECT_EQ(together.str(), alone.str());
  EXPECT_NE(alone.str().find("level 2: races 2, "), std::string::npos) << alone.str();
  EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "every worker's save folder is cleaned up";
}

TEST(BalanceRunTest, WithoutADataFolderTheRacesLeaveAnotherRunsFoldersAlone) {
  // Two designers' balance runs at once (or the bench and a report) share the temporary folder:
  // one run's clean-up must not delete the saves the other is racing from.
  engine::tests::TempFolder temp;
  const char* before = std::getenv("TMPDIR");
  // Copied because the pointer from getenv may stop being valid once setenv changes the variable.
  // The null case is kept apart, so an unset variable is unset again afterwards and not left
  // empty.
  const std::string kept = before ? before : "";
  ::setenv("TMPDIR", temp.Path().c_str(), 1);
  // Planted before the run starts, as the save of another run still in progress.
  const std::filesystem::path other = temp.Path() / "freezeline_balance" / "level2_run0";
  std::filesystem::create_directories(other);
  std::ofstream(other / "save.json") << "{}";
  const GameOptions options = BalanceOptions(2, 2, 1);
  std::ostringstream out;
  const int exitCode = BalanceRun::Run(options, out);
  // The environment belongs to the whole process, so it is put back before any check can leave the
  // test early; later tests would otherwise inherit this test's folder.
  if (before)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(out.str().rfind("level 2: races 1, ", 0), 0u) << out.str();
  EXPECT_TRUE(std::filesystem::exists(other / "save.json")) << "the other run's save is still there";
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) left.push_back(entry.path());
  // This has to stop the test on failure, because left[0] is read next.
  ASSERT_EQ(left.size(), 1u) << "the run removes its own folder and makes none beside it";
  EXPECT_EQ(left[0].filename(), "freezeline_balance");
}

}  // namespace
