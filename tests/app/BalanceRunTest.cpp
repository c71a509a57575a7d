#include "app/BalanceRun.h"

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(BalanceRunTest, PlaysEachLevelOfTheRangeAndPrintsOneLineOfFiguresPerLevel) {
  engine::tests::TempFolder data;
  GameOptions options;
  options.balance = true;
  options.levelFirst = 2;
  options.levelLast = 3;
  options.runs = 1;
  options.seed = 4;
  options.dataDir = data.Path().string();
  std::ostringstream out;
  EXPECT_EQ(BalanceRun::Run(options, out), 0);
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u) << out.str();
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].rfind("level " + std::to_string(2 + i) + ": races 1, win rate ", 0), 0u);
    EXPECT_NE(lines[i].find("median finish "), std::string::npos);
    EXPECT_NE(lines[i].find("computer survival "), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "every run's save folder is cleaned up";
}

TEST(BalanceRunTest, WorkerProcessesGiveTheSameFiguresAsOneJob) {
  engine::tests::TempFolder data;
  GameOptions options;
  options.balance = true;
  options.levelFirst = 2;
  options.levelLast = 3;
  options.runs = 2;
  options.seed = 4;
  options.dataDir = data.Path().string();
  std::ostringstream alone;
  ASSERT_EQ(BalanceRun::Run(options, alone), 0);
  options.jobs = 3;
  std::ostringstream together;
  ASSERT_EQ(BalanceRun::Run(options, together), 0);
  ASSERT_EQ(Lines(alone.str()).size(), 2u) << alone.str();
  EXPECT_EQ(together.str(), alone.str());
  EXPECT_NE(alone.str().find("level 2: races 2, "), std::string::npos) << alone.str();
  EXPECT_TRUE(std::filesystem::is_empty(data.Path())) << "every worker's save folder is cleaned up";
}

}  // namespace
