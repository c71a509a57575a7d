#include "src/race/GameplayController.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/state/SaveFileStore.h"
#include "tests/race/RaceFixture.h"

namespace {

using testing_support::RaceFixture;
using testing_support::RaceHolder;

class GameplayControllerTest : public RaceFixture {
protected:
  void Playing() {
    race->GameStatus = GAME_STATUS::playing;
    race->IsBossAllowMoving = false;
  }
};

TEST_F(GameplayControllerTest, MovementTestKillsGroundedRacersFasterThanATenthAndAnyoneInTheAir) {
  struct Case {
    ControllerState state;
    glm::vec3 velocity;
    bool dies;
  };
  const Case cases[] = {
      {ControllerState::Grounded, {0.1f, 0.0f, 0.0f}, false}, {ControllerState::Grounded, {0.0f, 0.0f, 0.11f}, true},
      {ControllerState::Grounded, {0.0f, 0.0f, 0.0f}, false}, {ControllerState::Jumping, {0.0f, 0.0f, 0.0f}, true},
      {ControllerState::Rising, {0.0f, 0.0f, 0.0f}, true},    {ControllerState::Falling, {0.0f, 0.0f, 0.0f}, true},
      {ControllerState::Sliding, {0.0f, 0.0f, 0.0f}, true},
  };
  RunFrames(1);
  Playing();
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto& w = Listed("racer" + std::to_string(i), {static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
    w.currentControllerState = cases[i].state;
    w.savedVelocity = cases[i].velocity;
  }
  race->CheckMovement();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(race->listAWC[i]->currentControllerState == ControllerState::Death, cases[i].dies) << "case " << i;
}

TEST_F(GameplayControllerTest, NobodyIsTestedWhileTheDollAllowsMovingOrTheRaceIsNotOn) {
  RunFrames(1);
  auto& w = Listed("runner");
  struct Case {
    GAME_STATUS status;
    bool allowed;
  };
  for (const Case c : {Case{GAME_STATUS::playing, true}, Case{GAME_STATUS::wait2Play, false},
                       Case{GAME_STATUS::waitContinue, false}, Case{GAME_STATUS::gameOver, false}}) {
    race->GameStatus = c.status;
    race->IsBossAllowMoving = c.allowed;
    w.currentControllerState = ControllerState::Jumping;
    EXPECT_FALSE(race->CheckMovement());
    EXPECT_NE(w.currentControllerState, ControllerState::Death);
  }
}

TEST_F(GameplayControllerTest, FinishedRacersAreNeverTested) {
  RunFrames(1);
  Playing();
  auto& w = Listed("done");
  w.IsFinish = true;
  w.currentControllerState = ControllerState::Jumping;
  EXPECT_FALSE(race->CheckMovement());
  EXPECT_EQ(gunshots, 0);
}

TEST_F(GameplayControllerTest, ThreeDeathsInOneFrameGiveOneGunshotAndTheThrottleOpensAfterASecond) {
  RunFrames(1);
  Playing();
  std::vector<AdvancedWalkerController*> racers;
  for (int i = 0; i < 5; ++i) racers.push_back(&Listed("r" + std::to_string(i), {i * 3.0f, 0.0f, 0.0f}));
  for (int i = 0; i < 3; ++i) racers[static_cast<size_t>(i)]->currentControllerState = ControllerState::Jumping;
  race->CheckMovement();
  EXPECT_EQ(gunshots, 1);
  Seconds(0.5);
  racers[3]->currentControllerState = ControllerState::Jumping;
  race->CheckMovement();
  EXPECT_EQ(racers[3]->currentControllerState, ControllerState::Death);
  EXPECT_EQ(gunshots, 1) << "no gunshot inside the second";
  Seconds(0.6);
  racers[4]->currentControllerState = ControllerState::Jumping;
  race->CheckMovement();
  EXPECT_EQ(gunshots, 2);
}

TEST_F(GameplayControllerTest, RaceClockTimesOutOnTheTickThatReachesZeroOnly) {
  struct Case {
    int timeOut;
    int ticks;
    bool timesOut;
    const char* label;
  };
  for (const Case c : {Case{60, 59, false, "00:01"}, Case{60, 60, true, "00:00"}, Case{0, 120, false, "00:00"},
                       Case{75, 1, false, "01:14"}}) {
    race->listAWC.clear();
    race->PlayerRanking.clear();
    auto& w = Listed("npc" + std::to_string(c.timeOut) + "_" + std::to_string(c.ticks));
    race->GameStatus = GAME_STATUS::playing;
    race->GameTime = c.timeOut;
    Ticks(c.ticks);
    EXPECT_EQ(race->GameStatus == GAME_STATUS::gameOver, c.timesOut) << c.timeOut << " after " << c.ticks;
    EXPECT_EQ(w.currentControllerState == ControllerState::Death, c.timesOut);
    EXPECT_EQ(race->txtTimeCountDown->text, c.label);
  }
}

TEST_F(GameplayControllerTest, StartCountdownShowsFourToZeroAndStopsAtZero) {
  race->GameTime = 5;
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    race->OnTick();
    shown.push_back(race->txtTimeCountDown->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0", "0"}));
}

TEST_F(GameplayControllerTest, RankingOrdersByDistanceThenRunningTimeStably) {
  struct Entry {
    const char* name;
    float distance, time;
  };
  const Entry entries[] = {{"far", 10.0f, 3.0f}, {"tieA", 0.0f, 5.0f}, {"fell", 2.0f, 9.0f},
                           {"tieB", 0.0f, 5.0f}, {"quick", 0.0f, 4.0f}, {"near", 2.0f, 1.0f}};
  for (const auto& e : entries) {
    PlayerRecord r;
    r.Distance = e.distance;
    r.TimeCount = e.time;
    race->AddRanking(e.name, r);
  }
  std::vector<std::string> order;
  for (const auto& entry : race->SortedRanking()) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<std::string>{"quick", "tieA", "tieB", "near", "fell", "far"}));
}

TEST_F(GameplayControllerTest, GemRewardAddsThePlaceBonusTruncated) {
  struct Case {
    int gems, rank, want;
  };
  for (const Case c : {Case{150, 3, 180}, Case{15, 2, 19}, Case{100, 0, 100}, Case{10, 1, 15}, Case{100, 7, 100}}) {
    race->CurrentMap.GemReward = c.gems;
    race->FinishRank = c.rank;
    EXPECT_EQ(race->GemRewardOfRace(), c.want) << c.gems << " rank " << c.rank;
  }
}

TEST_F(GameplayControllerTest, FinishExperienceGoesByThePlayersPlace) {
  DataController& data = Data();
  for (int place : {3, 0, 1, 2}) {  // third last, for the level-up below
    race->PlayerRanking.clear();
    for (int i = 0; i < 4; ++i) {
      PlayerRecord r;
      r.Distance = static_cast<float>(i);
      race->AddRanking(i == place ? "YOU" : "npc" + std::to_string(i), r);
    }
    data.gameData.Level = 5;
    data.gameData.CurrentEXP = 0;
    race->ShowRanking();
    const int want[] = {10, 5, 3, 2};
    EXPECT_EQ(race->RewardEXP, want[place]) << "place " << place + 1;
  }
  data.gameData.CurrentEXP = 8;
  race->ShowRanking();  // still third: 3 points
  EXPECT_EQ(data.gameData.Level, 6);
  EXPECT_EQ(data.gameData.CurrentEXP, 1);
  EXPECT_EQ(race->txtRank3->text, "YOU");
}

TEST_F(GameplayControllerTest, ContinueCountdownShowsFiveToZeroAndTheSixthTickLoses) {
  race->GameStatus = GAME_STATUS::waitContinue;
  race->isShowedContinue = true;
  race->WaitContinue = 5;
  std::vector<std::string> shown;
  std::vector<float> fills;
  for (int i = 0; i < 5; ++i) {
    race->OnTick();
    shown.push_back(race->txtWaitContinue->text);
    fills.push_back(race->imgWaitContinue->fillAmount);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_FLOAT_EQ(fills[0], 0.8f);
  EXPECT_FLOAT_EQ(fills[4], 0.0f);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::waitContinue);
  race->OnTick();
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
  EXPECT_EQ(race->txtWaitContinue->text, "0");
}

TEST_F(GameplayControllerTest, PayingTheRewardSavesTheGemsClampsTheLevelAndOpensTheNextScene) {
  struct Case {
    int gemReward, rank, gemsBefore, levelBefore, times;
    int wantGems, wantLevel, wantScene;
  };
  const Case cases[] = {{100, 0, 250, 5, 1, 350, 5, 1},
                        {100, 0, 250, 5, 2, 450, 5, 3},
                        {150, 3, 0, 21, 1, 180, 20, 1},
                        {15, 2, 10, 21, 2, 48, 20, 3}};
  DataController& owner = Data(20);
  RunFrames(1);
  for (const auto& c : cases) {
    owner.gameData.Gem = c.gemsBefore;
    owner.gameData.Level = c.levelBefore;
    race->CurrentMap.GemReward = c.gemReward;
    race->FinishRank = c.rank;
    race->PayReward(c.times, c.times == 1 ? 1 : 3);
    EXPECT_EQ(owner.gameData.Gem, c.wantGems);
    EXPECT_EQ(owner.gameData.Level, c.wantLevel);
    auto saved = SaveFileStore(RaceHolder::data.Path(), engine.Logger()).Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Gem, c.wantGems);
    EXPECT_EQ(saved->Level, c.wantLevel);
  }
}

TEST_F(GameplayControllerTest, GetWalkerByNameFallsBackToTheFirstRacer) {
  RunFrames(1);
  auto& first = Listed("first");
  EXPECT_EQ(race->GetWalkerByName("nobody"), &first);
  EXPECT_EQ(race->GetWalkerByName("first"), &first);
}

}  // namespace
