/*
 * Runs three child processes and compares what the game reported with what the services recorded.
 * The server starts first, because its address goes into the game's arguments, and the listing
 * reads the same data folder as the server once the game has ended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ChildProcess;

// The game binary races K times headless against the services binary; the services' own command
// line then lists one level event per race, with the level's name and the race's outcome.
TEST(ServicesWholeLoopTest, EveryRaceOfAHeadlessRunIsListedByTheServices) {
  constexpr int kRaces = 3;
  engine::tests::TempFolder folder;
  const std::string services = (folder.Path() / "services").string();
  // Port 0 lets the system choose a free port, so the real one has to be read from the server's
  // first line.
  ChildProcess serve({FREEZELINE_SERVICES_BINARY, "serve", "--port", "0", "--data", services});
  ASSERT_TRUE(serve.Started());
  std::smatch match;
  const std::string listening = serve.ReadLine();
  // The match points into listening, which therefore has to be a named string that outlives it.
  ASSERT_TRUE(std::regex_match(listening, match, std::regex(R"(listening on (http://127\.0\.0\.1:\d+))"))) << listening;
  const std::string host = match[1];

  const std::string report = (folder.Path() / "report.json").string();
  ChildProcess game({FREEZELINE_GAME_BINARY, "--headless", "--autoplay", "careful", "--races", std::to_string(kRaces),
                     "--seed", "1", "--data-dir", (folder.Path() / "game").string(), "--report", report, "--set",
                     "event_api_host=" + host, "--set", "campaign_host=" + host});
  ASSERT_TRUE(game.Started());
  // Output is read before the wait, so that a full pipe cannot hold the game up.
  game.ReadAll(std::chrono::seconds(60));
  ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0);
  std::ifstream in(report);
  const auto races = nlohmann::json::parse(in)["races"];
  ASSERT_EQ(races.size(), static_cast<size_t>(kRaces));

  ChildProcess list({FREEZELINE_SERVICES_BINARY, "list-events", "--json", "--data", services});
  ASSERT_TRUE(list.Started());
  // With exceptions off, malformed output gives a discarded value, which fails the is_array check
  // below.
  const auto events = nlohmann::json::parse(list.ReadAll(), nullptr, false);
  EXPECT_EQ(list.Wait(), 0);
  ASSERT_TRUE(events.is_array());
  ASSERT_EQ(events.size(), static_cast<size_t>(kRaces));
  // Event i is paired with race i, so the listing must keep the order of the races; levelId 1
  // expects "Level_1".
  for (int i = 0; i < kRaces; ++i) {
    EXPECT_EQ(events[i]["name"], "Level_" + std::to_string(races[i]["levelId"].get<int>())) << i;
    EXPECT_EQ(events[i]["value"], races[i]["outcome"]) << i;
    EXPECT_EQ(events[i]["iapType"], 1) << i;
  }
  EXPECT_EQ(serve.Terminate(), 0);
}

}  // namespace
