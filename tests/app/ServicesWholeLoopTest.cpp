#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ChildProcess;

// The game binary races K times headless against the services binary, winning and losing; the
// services' own command line then lists one level event per race, with the level's name and the
// race's outcome.
TEST(ServicesWholeLoopTest, EveryRaceOfAHeadlessRunIsListedByTheServices) {
  constexpr int kRaces = 3;
  engine::tests::TempFolder folder;
  const std::string services = (folder.Path() / "services").string();
  ChildProcess serve({FREEZELINE_SERVICES_BINARY, "serve", "--port", "0", "--data", services});
  ASSERT_TRUE(serve.Started());
  std::smatch match;
  const std::string listening = serve.ReadLine();
  ASSERT_TRUE(std::regex_match(listening, match, std::regex(R"(listening on (http://127\.0\.0\.1:\d+))"))) << listening;
  const std::string host = match[1];

  // Two runs on one data folder: the careful player wins its races, the reckless one is shot.
  nlohmann::json races = nlohmann::json::array();
  auto play = [&](const char* mode, int count) {
    const std::string report = (folder.Path() / (std::string(mode) + ".json")).string();
    ChildProcess game({FREEZELINE_GAME_BINARY, "--headless", "--autoplay", mode, "--races", std::to_string(count),
                       "--seed", "1", "--data-dir", (folder.Path() / "game").string(), "--report", report, "--set",
                       "event_api_host=" + host, "--set", "campaign_host=" + host});
    ASSERT_TRUE(game.Started());
    // Its output is read to the end, so a full pipe never holds it up; the limit only guards a hang.
    game.ReadAll(std::chrono::minutes(10));
    ASSERT_EQ(game.Wait(std::chrono::seconds(60)), 0);
    std::ifstream in(report);
    const auto parsed = nlohmann::json::parse(in);
    for (const auto& race : parsed["races"]) races.push_back(race);
  };
  play("careful", 2);
  play("reckless", 1);
  ASSERT_EQ(races.size(), static_cast<size_t>(kRaces));
  EXPECT_EQ(races[0]["outcome"], "win");
  EXPECT_EQ(races[2]["outcome"], "lose");

  ChildProcess list({FREEZELINE_SERVICES_BINARY, "list-events", "--json", "--data", services});
  ASSERT_TRUE(list.Started());
  const auto events = nlohmann::json::parse(list.ReadAll(), nullptr, false);
  EXPECT_EQ(list.Wait(), 0);
  ASSERT_TRUE(events.is_array());
  ASSERT_EQ(events.size(), static_cast<size_t>(kRaces));
  for (int i = 0; i < kRaces; ++i) {
    EXPECT_EQ(events[i]["name"], "Level_" + std::to_string(races[i]["levelId"].get<int>())) << i;
    EXPECT_EQ(events[i]["value"], races[i]["outcome"]) << i;
    EXPECT_EQ(events[i]["iapType"], 1) << i;
  }
  EXPECT_EQ(serve.Terminate(), 0);
}

}  // namespace
