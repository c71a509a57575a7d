#include "content/RaceScene.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "src/race/GameplayController.h"
#include "src/race/LaserBeamScript.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/racers/PlayerController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

class RaceSceneTest : public testing_support::PhysicsFixture {
protected:
  void SetUp() override {
    engine.AddSystem<engine::TweenSystem>();
    BuildRaceScene(engine);
    race = GameplayController::Instance();
    ASSERT_NE(race, nullptr);
    race->CurrentMap.LevelID = 1;
    race->CurrentMap.TimeOut = 90;
    race->CurrentMap.FinishPositionZ = 80.0f;
    race->CurrentMap.obstacleDatas = {{"Wall", {4.0f, 1.75f, 30.0f}, glm::vec3(1.0f), glm::vec3(0.0f)},
                                      {"NoSuchObstacle", {-4.0f, 0.5f, 40.0f}, glm::vec3(1.0f), glm::vec3(0.0f)}};
  }
  GameplayController* race = nullptr;
};

TEST_F(RaceSceneTest, HoldsTheCourseTheDollTheGunsThePanelsAndFortyRacers) {
  RunFrames(2);
  EXPECT_GE(race->listAWC.size(), 40u);
  int players = 0;
  for (auto& w : race->listAWC) players += w->IsNPC ? 0 : 1;
  EXPECT_EQ(players, 1);
  std::set<std::string> names;
  for (const auto* prefab : race->ListObstacle) names.insert(prefab->name);
  EXPECT_GE(names.size(), 6u);
  std::set<std::string> tags;
  for (const auto* prefab : race->ListObstacle) {
    engine::GameObject& copy = engine.Instantiate(*prefab);
    EXPECT_EQ(copy.layer(), 10) << prefab->name;
    tags.insert(copy.tag());
    engine.Destroy(&copy);
  }
  EXPECT_TRUE(tags.count("CantJump") && tags.count("DeadTrigger"));
  EXPECT_EQ(tags.size(), 3u) << "low obstacles carry neither tag";
  ASSERT_NE(race->FinishTag.Get(), nullptr);
  EXPECT_EQ(race->FinishTag->gameObject().tag(), "FinishTag");
  EXPECT_FLOAT_EQ(race->Finish->position().z, 80.0f);
  EXPECT_EQ(race->ObstacleContain->childCount(), 2) << "an unknown obstacle is placed as a random one";
  EXPECT_EQ(race->LaserGun.size(), 2u);
  EXPECT_TRUE(race->Continue && race->Win && race->Gameover && race->Ranking && race->LeaderBoardController);
  bool mainCamera = false;
  for (auto* camera : engine.FindObjectsOfType<engine::Camera>()) mainCamera |= camera->gameObject().tag() == "MainCamera";
  EXPECT_TRUE(mainCamera);
}

TEST_F(RaceSceneTest, AHeadlessRaceStartsAndTheDollShootsComputerRacersThatRunInRed) {
  RunFrames(2);
  RunFrames(60 * 6);
  ASSERT_EQ(race->GameStatus, GAME_STATUS::playing);
  int dead = 0;
  for (int i = 0; i < 60 * 30 && race->GameStatus == GAME_STATUS::playing; ++i) RunFrames(1);
  for (auto& w : race->listAWC) dead += w->currentControllerState == ControllerState::Death ? 1 : 0;
  EXPECT_GT(dead, 0);
}

AdvancedWalkerController& ThePlayer() { return *Tessaly::PlayerController::Instance()->AWC; }

TEST_F(RaceSceneTest, ARecklessAutomaticPlayerIsShotInTheFirstRedPhase) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>().mode = RaceAutoPlayer::Mode::reckless;
  RunFrames(2);
  RunFrames(60 * 5 + 10);
  ASSERT_EQ(race->GameStatus, GAME_STATUS::playing);
  while (race->TimeRemainToMove <= 0.0f && race->GameStatus == GAME_STATUS::playing) RunFrames(1);
  for (int i = 0; i < 60 && race->IsBossAllowMoving; ++i) RunFrames(1);
  RunFrames(2);
  EXPECT_EQ(ThePlayer().currentControllerState, ControllerState::Death);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
}

TEST_F(RaceSceneTest, ACarefulAutomaticPlayerLivesThroughRedPhasesAndGainsGround) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  RunFrames(2);
  RunFrames(60 * 5 + 10);
  const float start = ThePlayer().transform().position().z;
  int reds = 0;
  bool wasRed = false;
  for (int i = 0; i < 60 * 20 && ThePlayer().currentControllerState != ControllerState::Death; ++i) {
    RunFrames(1);
    const bool red = !race->IsBossAllowMoving;
    reds += red && !wasRed ? 1 : 0;
    wasRed = red;
  }
  EXPECT_NE(ThePlayer().currentControllerState, ControllerState::Death);
  EXPECT_GE(reds, 2);
  EXPECT_GT(ThePlayer().transform().position().z, start + 20.0f);
}

}  // namespace

namespace {

// Twenty seconds of the race scene with a reckless automatic player on its own engine: who stands
// where, and in what state.
std::string RaceSummary(uint64_t seed) {
  engine::ManualClock clock;
  engine::Engine e(clock, seed);
  e.AddSystem<engine::TweenSystem>();
  e.AddSystem<engine::PhysicsWorld>(e);
  BuildRaceScene(e);
  GameplayController& race = *GameplayController::Instance();
  race.CurrentMap.TimeOut = 90;
  race.CurrentMap.FinishPositionZ = 80.0f;
  e.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>().mode = RaceAutoPlayer::Mode::reckless;
  for (int i = 0; i < 60 * 20; ++i) {
    clock.Advance(1.0 / 60.0);
    e.Frame();
  }
  std::string summary;
  for (auto& w : race.listAWC)
    summary += w->NameID + ":" + std::to_string(static_cast<int>(w->currentControllerState)) + ":" +
               std::to_string(static_cast<int>(w->transform().position().z * 100.0f)) + " ";
  return summary;
}

TEST(RaceScenarioDeterminismTest, TheSameSeedPlaysTheSameRaceAndAnotherSeedAnother) {
  const std::string first = RaceSummary(7);
  EXPECT_EQ(first, RaceSummary(7));
  EXPECT_NE(first, RaceSummary(8));
}

}  // namespace

namespace {

TEST(RaceSceneRacerCountTest, PlacesTheAskedNumberOfRacersWithExactlyOnePlayer) {
  for (int racers : {1, 3, 57}) {
    engine::ManualClock clock;
    engine::Engine e(clock, 1);
    e.AddSystem<engine::TweenSystem>();
    e.AddSystem<engine::PhysicsWorld>(e);
    BuildRaceSceneWithRacers(e, racers);
    clock.Advance(1.0 / 60.0);
    e.Frame();
    clock.Advance(1.0 / 60.0);
    e.Frame();
    const auto walkers = e.FindObjectsOfType<AdvancedWalkerController>();
    int players = 0;
    for (auto* w : walkers) players += w->IsNPC ? 0 : 1;
    EXPECT_EQ(static_cast<int>(walkers.size()), racers) << racers;
    EXPECT_EQ(players, 1) << racers;
  }
}

}  // namespace
