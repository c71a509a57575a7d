/*
 * Checks what a racer writes into the race it belongs to: its running time, its unique name, its
 * name tag and its ranking record. Each test makes the race first and then its walkers, and sets
 * their public fields by hand instead of playing a real race. SetUpName links the two, since it
 * picks the name and puts a record under it into PlayerRanking, which SetFinishDistance later
 * updates.
 */
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/TextMesh.h"
#include "tests/racers/RacerFixture.h"

namespace {

using testing_support::RacerFixture;

class WalkerRaceTest : public RacerFixture {};

TEST_F(WalkerRaceTest, RunningTimeGrowsOnlyWhileRacingAliveAndUnfinished) {
  struct Case {
    GAME_STATUS status;
    bool finished;
    bool dead;
    double timeScale;
    float grows;  // seconds added by one second of real time
  };
  const Case cases[] = {
      {GAME_STATUS::wait2Play, false, false, 1.0, 0.0f},    {GAME_STATUS::playing, false, false, 1.0, 1.0f},
      {GAME_STATUS::playing, true, false, 1.0, 0.0f},       {GAME_STATUS::playing, false, true, 1.0, 0.0f},
      {GAME_STATUS::playing, false, false, 0.5, 0.5f},      {GAME_STATUS::playing, false, false, 0.0, 0.0f},
      {GAME_STATUS::waitContinue, false, false, 1.0, 0.0f}, {GAME_STATUS::gameOver, false, false, 1.0, 0.0f},
  };
  auto& race = Race();
  auto& walker = Walker();
  RunFrames(10);
  // Each case writes all four inputs again, so nothing set by the case before leaks in. The clock
  // itself is not reset, which is why only the growth since `before` is compared.
  for (const auto& c : cases) {
    race.GameStatus = c.status;
    walker.IsFinish = c.finished;
    walker.currentControllerState = c.dead ? ControllerState::Death : ControllerState::Grounded;
    engine.Time().timeScale = c.timeScale;
    const float before = walker.timeCount;
    RunFrames(60);
    EXPECT_NEAR(walker.timeCount - before, c.grows, 1e-3f)
        << static_cast<int>(c.status) << " finished " << c.finished << " dead " << c.dead << " scale "
        << c.timeScale;
  }
}

TEST_F(WalkerRaceTest, RacersGetUniqueNamesAndThePlayerIsYou) {
  auto& race = Race();
  std::vector<AdvancedWalkerController*> racers;
  // Eight racers to a row, two metres apart: racer 9 stands at x = 1 * 2 - 7 = -5 and z = -2.
  for (int i = 0; i < 40; ++i)
    racers.push_back(&Walker({static_cast<float>(i % 8) * 2.0f - 7.0f, 0.0f, -2.0f * (i / 8)}));
  auto& player = Walker({0.0f, 0.0f, 5.0f});
  player.IsNPC = false;
  // The ranking keeps the order of these calls, so the player must be named last for the front and
  // back checks below to hold.
  for (auto* r : racers) r->SetUpName();
  player.SetUpName();

  const std::regex pattern("Player([0-9]{3})");
  std::set<std::string> names;
  for (auto* r : racers) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r->NameID, m, pattern)) << r->NameID;
    // The numbers run from 000 to 455, which gives 456 different names.
    EXPECT_LE(std::stoi(m[1]), 455);
    names.insert(r->NameID);
  }
  // The set drops duplicates, so equal sizes mean that no two racers share a name.
  EXPECT_EQ(names.size(), racers.size());
  EXPECT_EQ(player.NameID, "YOU");
  ASSERT_EQ(race.PlayerRanking.size(), racers.size() + 1);
  EXPECT_EQ(race.PlayerRanking.front().first, racers.front()->NameID);
  EXPECT_EQ(race.PlayerRanking.back().first, "YOU");
  const PlayerRecord& record = race.PlayerRanking.back().second;
  EXPECT_EQ(record.Distance, 0.0f);
  EXPECT_FALSE(record.isDeath || record.isFinish);
}

TEST_F(WalkerRaceTest, NamingThePlayerTwiceIsRefused) {
  Race();
  auto& player = Walker();
  player.IsNPC = false;
  player.SetUpName();
  // The player's name is fixed, so a second call has no other number to fall back on and must
  // throw.
  EXPECT_THROW(player.SetUpName(), std::invalid_argument);
}

TEST_F(WalkerRaceTest, AComputerRacersTagShowsAFlagAndItsName) {
  auto& race = Race();
  // With a single flag in the list, the choice of flag is certain.
  race.flagSprites = {"Flags/Only"};
  auto& walker = Walker();
  engine.CreateChild(walker.transform(), "Model");
  engine::GameObject& nameTag = engine.CreateChild(walker.transform(), "NameTag");
  auto& flag = engine.CreateChild(nameTag.transform(), "Flag").AddComponent<engine::SpriteRenderer>();
  auto& label = engine.CreateChild(nameTag.transform(), "Name").AddComponent<TextMesh>();
  walker.SetUpName();
  EXPECT_EQ(flag.sprite, "Flags/Only");
  EXPECT_EQ(label.text, walker.NameID);
}

TEST_F(WalkerRaceTest, WhenEveryNameIsTakenTheNextRacerIsNumberedBeyondAndItIsLogged) {
  auto& race = Race();
  // Takes Player000 to Player455, the whole range, so the next free number is 456.
  for (int n = 0; n < 456; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Player%03d", n);
    race.AddRanking(name, PlayerRecord{});
  }
  engine::LogCapture log(engine.Logger());
  auto& walker = Walker();
  walker.SetUpName();
  EXPECT_EQ(walker.NameID, "Player456");
  EXPECT_TRUE(log.Contains("Every racer name is taken"));
}

TEST_F(WalkerRaceTest, TheRankingRecordFollowsDistanceFinishAndDeath) {
  auto& race = Race();
  auto& finishLine = engine.CreateGameObject("FinishTag").transform();
  finishLine.SetPosition({3.0f, 1.0f, 12.0f});
  race.FinishTag = &finishLine;
  auto& walker = Walker({-4.0f, 0.0f, 2.0f});
  walker.SetUpName();
  // SetUpName must have run, or there would be no record to find. The reference is read again
  // after each update, and no racer is added while it is held.
  PlayerRecord& record = *race.FindRanking(walker.NameID);
  walker.timeCount = 4.5f;

  walker.SetFinishDistance();
  // 12 - 2 = 10. The offsets of 7 in x and 1 in y are left out; the straight distance would be
  // about 12.25.
  EXPECT_FLOAT_EQ(record.Distance, 10.0f);  // world z only
  EXPECT_FLOAT_EQ(record.TimeCount, 4.5f);
  EXPECT_FALSE(record.isFinish || record.isDeath);

  walker.currentControllerState = ControllerState::Death;
  walker.SetFinishDistance();
  EXPECT_TRUE(record.isDeath);

  // A racer that finished and was killed later still counts as finished, not dead.
  walker.IsFinish = true;
  // The state is still Death here, so this call sees both flags at once. The distance drops from
  // 10 to 0 although the walker has not moved.
  walker.SetFinishDistance();
  EXPECT_EQ(record.Distance, 0.0f);
  EXPECT_TRUE(record.isFinish);
  EXPECT_FALSE(record.isDeath);
}

}  // namespace
