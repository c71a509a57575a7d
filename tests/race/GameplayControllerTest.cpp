/*
 * Tests the race's rules on a controller from RaceFixture, mostly by setting its public fields and
 * calling one method, so each rule is seen without playing a race. Deaths come from CheckMovement,
 * the clocks from OnTick, and places from AddRanking followed by ShowRanking, which also sets the
 * rank and experience that the win panel and gem reward use later. Timed behaviour is stepped in
 * game time, or in real frames where the wait ignores the time scale. Gunshots, loaded scenes and
 * ads shown are counted by the fixture and compared before and after.
 */
#include "src/race/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/LaserBeamScript.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/state/SaveFileStore.h"
#include "tests/race/RaceFixture.h"

namespace {

using testing_support::RaceFixture;
using testing_support::RaceHolder;

class GameplayControllerTest : public RaceFixture {
protected:
  // Sets both conditions that CheckMovement needs before it tests anyone: the race is on and the
  // doll forbids moving.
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
  // The speed limit is exclusive: 0.1 on the ground survives and 0.11 dies. Off the ground the
  // speed does not count, so a jumping, rising, falling or sliding racer dies even at zero
  // velocity.
  const Case cases[] = {
      {ControllerState::Grounded, {0.1f, 0.0f, 0.0f}, false}, {ControllerState::Grounded, {0.0f, 0.0f, 0.11f}, true},
      {ControllerState::Grounded, {0.0f, 0.0f, 0.0f}, false}, {ControllerState::Jumping, {0.0f, 0.0f, 0.0f}, true},
      {ControllerState::Rising, {0.0f, 0.0f, 0.0f}, true},    {ControllerState::Falling, {0.0f, 0.0f, 0.0f}, true},
      {ControllerState::Sliding, {0.0f, 0.0f, 0.0f}, true},
  };
  RunFrames(1);
  Playing();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Listed adds the racers to listAWC in this order, which is why listAWC[i] can be compared
    // with cases[i] below.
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
    // Jumping would be fatal in a tested race, so surviving proves that the check was skipped. The
    // first case blocks it by the doll alone, the other three by the status alone.
    w.currentControllerState = ControllerState::Jumping;
    EXPECT_FALSE(race->CheckMovement());
    EXPECT_NE(w.currentControllerState, ControllerState::Death);
  }
}

TEST_F(GameplayControllerTest, FinishedRacersAreNeverTested) {
  RunFrames(1);
  Playing();
  auto& w = Listed("done");
  // The finish flag outweighs the fatal jumping state, and no shot is heard either.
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
  // Half a second after the shot the fourth racer still dies, but silently: the throttle limits
  // the sound and not the deaths. Another 0.6 s makes 1.1 s since the shot, so the fifth death is
  // heard again.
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
  // With 60 seconds the 59th tick leaves 00:01 and the 60th ends the race. A clock that starts at
  // 0 does not time out even after 120 ticks, because the race ends on the step from 1 to 0. From
  // 75 one tick gives 74 seconds, shown as 01:14.
  for (const Case c : {Case{60, 59, false, "00:01"}, Case{60, 60, true, "00:00"}, Case{0, 120, false, "00:00"},
                       Case{75, 1, false, "01:14"}}) {
    // Emptied for each case, so that a racer killed by an earlier time-out is not carried into the
    // next one.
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
  // Each tick counts down before it writes, so 5 is not shown and the first text is 4. The sixth
  // tick finds zero and leaves it there.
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
  // A smaller distance ranks first, then a shorter time. The three at distance 0 give quick with 4
  // s before the two with 5 s, and at distance 2 near with 1 s comes before fell with 9 s. tieA
  // and tieB are equal in both, so they keep the order in which they were added.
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

TEST_F(GameplayControllerTest, ThePlayersPlaceIsWhereTheRankingPutsTheirRecordTiesInTheirOrder) {
  // The same six records as above, the player's in each slot in turn: the ranking's order is
  // quick, tieA, tieB, near, fell, far.
  struct Entry {
    float distance, time;
    int place;
  };
  // Slots 1 and 3 hold equal records, yet the player gets place 2 from the first and place 3 from
  // the second, because ties keep the order of adding.
  const Entry entries[] = {{10.0f, 3.0f, 6}, {0.0f, 5.0f, 2}, {2.0f, 9.0f, 5},
                           {0.0f, 5.0f, 3},  {0.0f, 4.0f, 1}, {2.0f, 1.0f, 4}};
  for (size_t player = 0; player < std::size(entries); ++player) {
    race->PlayerRanking.clear();
    for (size_t i = 0; i < std::size(entries); ++i) {
      PlayerRecord r;
      r.Distance = entries[i].distance;
      r.TimeCount = entries[i].time;
      // The player's record is recognised by the name YOU, and the others need names of their own.
      race->AddRanking(i == player ? "YOU" : "npc" + std::to_string(i), r);
    }
    EXPECT_EQ(race->PlayerPlace(), entries[player].place) << "player's record " << player;
  }
  race->PlayerRanking.clear();
  race->AddRanking("npc", PlayerRecord{});
  // Places start at 1, so 0 is free to mean that the player has no record.
  EXPECT_EQ(race->PlayerPlace(), 0) << "no record of the player";
}

TEST_F(GameplayControllerTest, GemRewardAddsThePlaceBonusTruncated) {
  struct Case {
    int gems, rank, want;
  };
  // First place adds half, second three tenths and third a fifth; rank 0 and ranks below third add
  // nothing. 150 at rank 3 gains 30, while 15 at rank 2 gains 4.5, cut to 4, which gives 19.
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
      // The distance rises with the index, so the index is the finishing order and place 0 is the
      // winner.
      r.Distance = static_cast<float>(i);
      race->AddRanking(i == place ? "YOU" : "npc" + std::to_string(i), r);
    }
    // Reset on each pass, because ShowRanking adds the experience to the saved data and may raise
    // the level.
    data.gameData.Level = 5;
    data.gameData.CurrentEXP = 0;
    race->ShowRanking();
    const int want[] = {10, 5, 3, 2};
    EXPECT_EQ(race->RewardEXP, want[place]) << "place " << place + 1;
  }
  // The ranking left by the last pass has the player third. 8 + 3 makes 11, of which 10 buy level
  // 6 and 1 is kept.
  data.gameData.CurrentEXP = 8;
  race->ShowRanking();  // still third: 3 points
  EXPECT_EQ(data.gameData.Level, 6);
  EXPECT_EQ(data.gameData.CurrentEXP, 1);
  EXPECT_EQ(race->txtRank3->text, "YOU");
}

TEST_F(GameplayControllerTest, ContinueCountdownShowsFiveToZeroAndTheSixthTickLoses) {
  race->GameStatus = GAME_STATUS::waitContinue;
  race->isShowedContinue = true;
  // The fill is the remaining count over 5: the first tick leaves 4, so 0.8. Reaching 0 on the
  // fifth tick does not lose yet, so the player sees the zero for one more tick.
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

// Collect pays once and goes home; the double video pays twice and opens the candy minigame.
TEST_F(GameplayControllerTest, TheWinButtonsPayTheRewardSaveItAndOpenTheNextScene) {
  struct Case {
    int gemReward, rank, gemsBefore, levelBefore, times;
    int wantGems, wantLevel, wantScene;
  };
  // The place bonus is truncated before the doubling: 15 gems at rank 2 make 19, twice that is 38,
  // and with the 10 held before 48. Doubling the untruncated 19.5 would give 49. A level of 21
  // comes back as 20, the number given to Data.
  const Case cases[] = {{100, 0, 250, 5, 1, 350, 5, 1},
                        {100, 0, 250, 5, 2, 450, 5, 3},
                        {150, 3, 0, 21, 1, 180, 20, 1},
                        {15, 2, 10, 21, 2, 48, 20, 3}};
  DataController& owner = Data(20);
  sdk::MediationSdk& ads = Ads(&owner.gameData);
  RunFrames(1);
  for (const auto& c : cases) {
    WaitForAds(ads);
    // Each case finishes its own race: the last one left with its scene.
    auto& won = engine.CreateGameObject("GameplayController").AddComponent<GameplayController>();
    owner.gameData.Gem = c.gemsBefore;
    owner.gameData.Level = c.levelBefore;
    won.CurrentMap.GemReward = c.gemReward;
    won.FinishRank = c.rank;
    // Scene loads pile up over the cases, so the wait below looks for one more than before and not
    // for a first one.
    const size_t loadsBefore = loadedScenes.size();
    if (c.times == 1)
      won.OnBtnCollectClick();
    else
      won.OnBtnx2Click();
    ASSERT_GT(FramesUntil([&] { return loadedScenes.size() > loadsBefore; }, 600), 0) << c.gemReward;
    EXPECT_EQ(loadedScenes.back(), c.wantScene);
    EXPECT_EQ(owner.gameData.Gem, c.wantGems);
    EXPECT_EQ(owner.gameData.Level, c.wantLevel);
    // Reads the file back through a store of its own, so the check covers what reached the disk
    // and not just the values in memory.
    auto saved = SaveFileStore(RaceHolder::data.Path(), engine.Logger()).Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Gem, c.wantGems);
    EXPECT_EQ(saved->Level, c.wantLevel);
  }
}

TEST_F(GameplayControllerTest, WithoutAVideoTheDoubleButtonPaysNothingAndStays) {
  // Ads is not called in this test, so there is no video to watch. Gems and scene must both stay
  // as they were.
  DataController& owner = Data(20);
  RunFrames(1);
  owner.gameData.Gem = 250;
  race->CurrentMap.GemReward = 100;
  race->OnBtnx2Click();
  RunFrames(5);
  EXPECT_EQ(owner.gameData.Gem, 250);
  EXPECT_TRUE(loadedScenes.empty());
}

// The ranking stores the player's place, which sets the gem bonus; the ranking button then asks
// for an interstitial and opens the win panel with the levels, the bar (540 wide when full, 61
// high, filled in tenths over 1 s) and the gems of the race.
TEST_F(GameplayControllerTest, TheRankingStoresThePlayersPlaceAndTheWinPanelShowsLevelsBarAndGems) {
  struct Case {
    int place;  // 1 = first
    int gemReward, levelBefore, expBefore;
    const char* wantGems;
    int wantLevel;
    float wantBar;
  };
  // A level takes 10 points here, so each point left is worth 54 of the bar's 540 units. 8 + 3
  // leaves 1 point and 54, 0 + 5 gives 270, 2 + 10 leaves 2 points and 108, and 4 + 2 gives 324.
  const Case cases[] = {
      {3, 150, 5, 8, "180", 6, 54.0f},   // 8 + 3 experience: a level up and 1 point
      {2, 15, 5, 0, "19", 5, 270.0f},    // 4.5 truncated to 4
      {1, 10, 5, 2, "15", 6, 108.0f},    // 2 + 10
      {5, 100, 9, 4, "100", 9, 324.0f},  // below third: no bonus, 2 experience
  };
  DataController& owner = Data(20);
  sdk::MediationSdk& ads = Ads(&owner.gameData);
  auto& bar = engine.CreateGameObject("imgProgressLv");
  engine::RectTransform& barRect = engine::RectTransform::Of(bar);
  race->imgProgressLv = &bar.AddComponent<engine::Image>();
  race->LevelUp = &engine.CreateGameObject("LevelUp");
  race->LevelUp->SetActive(false);
  race->CurrentMap.LevelID = 7;
  RunFrames(1);
  for (const auto& c : cases) {
    WaitForAds(ads);
    race->PlayerRanking.clear();
    for (int i = 1; i <= 5; ++i) {
      PlayerRecord r;
      // Here the loop counts from 1, so i is the finishing place itself and can be compared with
      // c.place.
      r.Distance = static_cast<float>(i);
      race->AddRanking(i == c.place ? "YOU" : "npc" + std::to_string(i), r);
    }
    race->CurrentMap.GemReward = c.gemReward;
    owner.gameData.Level = c.levelBefore;
    owner.gameData.CurrentEXP = c.expBefore;
    // Empties the bar left by the previous case, otherwise the check for a bar still filling could
    // start from a wider one.
    barRect.SetSizeDelta({0.0f, 0.0f});
    race->ShowRanking();
    EXPECT_EQ(race->FinishRank, c.place);
    EXPECT_EQ(race->levelledUp, c.wantLevel > c.levelBefore) << "place " << c.place;

    // The count runs on over the cases, so the click is judged by the difference of one.
    const int shown = Interstitials(ads);
    race->Ranking->SetActive(true);
    race->OnRankingClick();
    EXPECT_FALSE(race->Ranking->activeSelf());
    EXPECT_TRUE(race->Win->activeSelf());
    EXPECT_EQ(race->LevelUp->activeSelf(), c.wantLevel > c.levelBefore) << "the level-up badge, place " << c.place;
    EXPECT_EQ(Interstitials(ads), shown + 1);
    EXPECT_EQ(race->txtCurrentLv->text, std::to_string(c.wantLevel));
    EXPECT_EQ(race->txtNextLv->text, std::to_string(c.wantLevel + 1));
    EXPECT_EQ(race->txtGemWin->text, c.wantGems);
    EXPECT_EQ(race->lastLevelEvent, "Level_7:win");
    // Half of the one-second fill must still be short of the goal; at 1.1 s it must have arrived.
    Seconds(0.5);
    EXPECT_LT(barRect.sizeDelta().x, c.wantBar) << "the bar fills over a second";
    Seconds(0.6);
    EXPECT_NEAR(barRect.sizeDelta().x, c.wantBar, 1e-3f) << "place " << c.place;
    EXPECT_NEAR(barRect.sizeDelta().y, 61.0f, 1e-3f);
  }
}

// The finish: the board slides out to (550, -381) over 1 s, the camera closes in to
// (0, -1.03, -3.76) over 1.2 s, and 0.75 s of real time later the Ranking panel shows.
TEST_F(GameplayControllerTest, TheFinishCloseUpMovesCameraAndBoardThenShowsTheRanking) {
  LeaderBoardController& board = Board();
  engine::RectTransform& boardRect = *board.GetComponent<engine::RectTransform>();
  // Only x differs from the target, so the slide is purely sideways and y must hold at -381.
  boardRect.SetAnchoredPosition({61.0f, -381.0f});
  auto& rig = engine.CreateGameObject("CamTransform");
  rig.transform().SetLocalPosition({0.0f, 0.0f, -7.12f});
  race->CamTransform = &rig.transform();
  for (const char* name : {"YOU", "npc1", "npc2"}) race->AddRanking(name, PlayerRecord{});
  RunFrames(1);
  race->ShowRanking();
  Seconds(1.0);
  EXPECT_NEAR(boardRect.anchoredPosition().x, 550.0f, 1e-3f);
  EXPECT_NEAR(boardRect.anchoredPosition().y, -381.0f, 1e-3f);
  // The board has arrived after 1 s while the camera still has 0.2 s to go, which shows that the
  // two moves have different lengths.
  EXPECT_GT(glm::distance(rig.transform().localPosition(), glm::vec3(0.0f, -1.03f, -3.76f)), 1e-3f);
  Seconds(0.2);
  EXPECT_LT(glm::distance(rig.transform().localPosition(), glm::vec3(0.0f, -1.03f, -3.76f)), 1e-3f);
  // Stopping game time here, once the camera has arrived, leaves the real-time wait as the one
  // thing that can still open the panel. After 40 frames 0.67 s have passed, short of 0.75 s;
  // after 48 frames it is 0.8 s.
  engine.Time().timeScale = 0.0;  // the panel's wait is real time
  RunFrames(40);                  // 0.67 s
  EXPECT_FALSE(race->Ranking->activeSelf());
  RunFrames(8);
  EXPECT_TRUE(race->Ranking->activeSelf());
}

// How far apart two rotations are, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
  // push the dot product just over 1, where acos has no result, hence the min. The dot product
  // gives half the angle, so it is doubled.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Green and red alternate, each drawn afresh from 1.5 to 4 s of game time (plus the frame the
// timer needs to end); green lights on exactly in green, red exactly in red; the doll's body takes
// the phase's material; its head turns away to (0, 0, 0) in 0.3 s on green and to the racers at
// (0, -180, 0) in 0.4 s on red.
TEST_F(GameplayControllerTest, PhasesLastOneAndAHalfToFourSecondsWithTheirLightsBodyAndHeadTurn) {
  for (int i = 0; i < 2; ++i) {
    race->RedLights.emplace_back(&engine.CreateGameObject("RedLight"));
    race->GreenLights.emplace_back(&engine.CreateGameObject("GreenLight"));
  }
  auto& doll = engine.CreateGameObject("Doll");
  race->Red = engine::Material::Create("Red");
  race->Green = engine::Material::Create("Green");
  race->Boss = &doll.AddComponent<engine::MeshRenderer>();
  auto& head = engine.CreateGameObject("DollHead");
  race->DollHead = &head.transform();
  const glm::quat away = engine::QuatFromEuler({0.0f, 0.0f, 0.0f});
  const glm::quat facing = engine::QuatFromEuler({0.0f, -180.0f, 0.0f});
  // Starts the head on the racers, so that the first green phase has a real turn to make.
  head.transform().SetLocalRotation(facing);
  RunFrames(1);
  race->GameStatus = GAME_STATUS::playing;
  race->StartCoroutine(race->IEGameCore());

  std::vector<double> greens, reds;
  // The first phase is expected to be green. Starting with false would record a red phase of no
  // length at the first step.
  bool green = true;
  int frames = 0;  // frames into the current phase
  constexpr int kFrames = static_cast<int>(240.0 / kStep);
  for (int f = 0; f < kFrames; ++f) {
    Steps(1);
    const bool nowGreen = race->GreenLights[0]->activeSelf();
    for (size_t i = 0; i < 2; ++i) {
      ASSERT_EQ(race->GreenLights[i]->activeSelf(), nowGreen);
      ASSERT_EQ(race->RedLights[i]->activeSelf(), !nowGreen);
    }
    ASSERT_EQ(race->Boss->sharedMaterial, nowGreen ? race->Green : race->Red);
    // A change of lights closes the phase just ended and files its length under the old colour.
    // The phase still running when the loop stops is not recorded, so no cut-off length enters the
    // checks.
    if (nowGreen != green) {
      (green ? greens : reds).push_back(frames * kStep);
      green = nowGreen;
      frames = 0;
    }
    ++frames;
    const glm::quat want = green ? away : facing;
    // Steps are 0.02 s, so 15 of them make 0.3 s and 20 make 0.4 s. Three steps before the end the
    // head must still be off by more than a degree, and one step after it the turn must be done.
    const int turnFrames = green ? 15 : 20;  // 0.3 s and 0.4 s
    const float off = AngleBetween(head.transform().localRotation(), want);
    if (frames == turnFrames - 3) {
      EXPECT_GT(off, 1.0f) << (green ? "green" : "red") << " turn ends early";
    }
    if (frames == turnFrames + 1) {
      EXPECT_LT(off, 0.1f) << (green ? "green" : "red") << " turn is late";
    }
  }
  // Phases average about 2.75 s, so 240 s hold roughly 43 of each colour, enough for the shortest
  // and longest to come near the limits.
  ASSERT_GT(greens.size(), 40u);
  ASSERT_GT(reds.size(), 40u);
  for (const auto* phases : {&greens, &reds}) {
    for (double seconds : *phases) {
      EXPECT_GE(seconds, 1.5);
      // Two steps of slack allow for the frames in which the timer ends and the lights change, so
      // 4.04 s is the upper limit.
      EXPECT_LE(seconds, 4.0 + 2 * kStep);
    }
    EXPECT_LT(*std::min_element(phases->begin(), phases->end()), 1.8) << "short phases are drawn";
    EXPECT_GT(*std::max_element(phases->begin(), phases->end()), 3.7) << "long phases are drawn";
  }
}

// SetLight alone: red lights exactly when not safe, green ones exactly when safe.
TEST_F(GameplayControllerTest, SetLightSwitchesEveryLightOfBothColours) {
  for (int i = 0; i < 3; ++i) {
    race->RedLights.emplace_back(&engine.CreateGameObject("RedLight"));
    race->GreenLights.emplace_back(&engine.CreateGameObject("GreenLight"));
  }
  // Covers both changes of state and also a repeated false, which must leave the lights as they
  // are.
  for (bool isSafe : {true, false, false, true}) {
    race->SetLight(isSafe);
    for (auto& light : race->RedLights) EXPECT_EQ(light->activeSelf(), !isSafe);
    for (auto& light : race->GreenLights) EXPECT_EQ(light->activeSelf(), isSafe);
  }
}

// A shot goes to one of the two guns with even chance.
TEST_F(GameplayControllerTest, EachShotPicksOneOfTheTwoGunsEvenly) {
  const engine::Prefab& beam = engine.Prefabs().Register("Effects/Beam", [](engine::GameObject& object) {
    object.AddComponent<engine::LineRenderer>();
  });
  std::vector<LaserBeamScript*> guns;
  for (float x : {-9.0f, 9.0f}) {
    auto& gun = engine.CreateGameObject("LaserGun");
    gun.transform().SetPosition({x, 8.0f, 40.0f});
    auto& laser = gun.AddComponent<LaserBeamScript>();
    laser.beamLineRendererPrefab = {&beam};
    race->LaserGun.emplace_back(&laser);
    guns.push_back(&laser);
  }
  RunFrames(1);
  int fired[2] = {0, 0};
  constexpr int kShots = 2000;
  for (int i = 0; i < kShots; ++i) {
    // A shot gives the gun that fires a new line object, so a changed pointer tells which one it
    // was.
    const engine::LineRenderer* before[2] = {guns[0]->line.Get(), guns[1]->line.Get()};
    race->ShootToTranform({0.0f, 1.3f, 0.0f});
    for (int g = 0; g < 2; ++g) fired[g] += guns[static_cast<size_t>(g)]->line.Get() != before[g] ? 1 : 0;
    // Exactly one gun may fire per shot: with none or both the sum would leave i + 1.
    ASSERT_EQ(fired[0] + fired[1], i + 1);
  }
  // Allows 920 to 1080 of the 2000 shots for the first gun. The second needs no check, since the
  // two add up to all shots.
  EXPECT_NEAR(fired[0] / double(kShots), 0.5, 0.04);
}

// The drones look at any racer except one both finished and dead; with none left they look at
// any racer of the race.
TEST_F(GameplayControllerTest, GetRandomAliveDrawsEveryRacerButTheFinishedDeadEvenly) {
  RunFrames(1);
  struct Racer {
    const char* name;
    bool finished, dead;
  };
  const Racer racers[] = {{"finishedDead", true, true}, {"dead", false, true}, {"finished", true, false},
                          {"running", false, false}};
  std::vector<AdvancedWalkerController*> walkers;
  for (size_t i = 0; i < std::size(racers); ++i) {
    auto& w = Listed(racers[i].name, {static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
    w.IsFinish = racers[i].finished;
    if (racers[i].dead) w.currentControllerState = ControllerState::Death;
    walkers.push_back(&w);
  }
  // Counts picks by comparing transforms, so counts follows the order of walkers and a null pick
  // would be counted for nobody.
  auto draw = [&](int n) {
    std::vector<int> counts(walkers.size(), 0);
    for (int i = 0; i < n; ++i) {
      engine::Transform* picked = race->GetRandomAlive();
      for (size_t w = 0; w < walkers.size(); ++w) counts[w] += picked == &walkers[w]->transform() ? 1 : 0;
    }
    return counts;
  };
  constexpr int kDraws = 3000;
  std::vector<int> counts = draw(kDraws);
  // Being finished and dead together excludes a racer; either one alone does not. Three are left,
  // each with about 1000 of the 3000 draws, give or take 120.
  EXPECT_EQ(counts[0], 0);
  for (size_t w = 1; w < walkers.size(); ++w) EXPECT_NEAR(counts[w] / double(kDraws), 1.0 / 3.0, 0.04) << w;

  // Now everyone is excluded, so the draw falls back to the whole list and each of the four gets
  // about a quarter, including the one that had none before.
  for (auto* w : walkers) {
    w->IsFinish = true;
    w->currentControllerState = ControllerState::Death;
  }
  counts = draw(kDraws);
  for (size_t w = 0; w < walkers.size(); ++w) EXPECT_NEAR(counts[w] / double(kDraws), 0.25, 0.04) << w;
}

TEST_F(GameplayControllerTest, GetWalkerByNameFallsBackToTheFirstRacer) {
  RunFrames(1);
  auto& first = Listed("first");
  // An unknown name gives the first racer and not null, so a caller cannot tell from the result
  // that the name was not found.
  EXPECT_EQ(race->GetWalkerByName("nobody"), &first);
  EXPECT_EQ(race->GetWalkerByName("first"), &first);
}

}  // namespace
