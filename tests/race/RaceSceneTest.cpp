/*
 * Builds the race scene without a window, steps it frame by frame and checks what was placed, how
 * a race unfolds, what the camera does, and what dust, stains and confetti appear. Tests on the
 * fixture share its engine and reach the race through the controller that SetUp stores; level
 * values go in after the scene is built and before the first frame is stepped. The free helpers
 * RaceSummary and DeadAfterTwentySeconds build an engine, clock and seed of their own, so that
 * whole runs can be compared for equality. Racers, controllers and places are read straight from
 * live objects, so frames must run between a cause and its check.
 */
#include "content/RaceScene.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/PlayerTouchInput.h"
#include "content/RaceEffects.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/race/GameplayController.h"
#include "src/race/LaserBeamScript.h"
#include "src/race/RaceAutoPlayer.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CameraTranparentObject.h"
#include "src/racers/PlayerController.h"
#include "src/racers/RelativePositionTimer.h"
#include "src/racers/RotateCameraController.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

// Unlike RaceSceneFixture, this one adds no platform services or data folder, and its level has
// two obstacles.
class RaceSceneTest : public testing_support::PhysicsFixture {
protected:
  // The level is filled in by hand once BuildRaceScene has made the controller. The ASSERT stops
  // the set-up before a null controller would be written to.
  void SetUp() override {
    engine.AddSystem<engine::TweenSystem>();
    BuildRaceScene(engine);
    race = GameplayController::Instance();
    ASSERT_NE(race, nullptr);
    race->CurrentMap.LevelID = 1;
    race->CurrentMap.TimeOut = 90;
    race->CurrentMap.FinishPositionZ = 80.0f;
    // One name the course knows and one it does not, on opposite sides of the middle line, so that
    // the first test can count both under ObstacleContain.
    race->CurrentMap.obstacleDatas = {
        {"Wall", {4.0f, 1.75f, 30.0f}, glm::vec3(1.0f), glm::vec3(0.0f)},
        {"NoSuchObstacle", {-4.0f, 0.5f, 40.0f}, glm::vec3(1.0f), glm::vec3(0.0f)}};
  }
  // Taken once in SetUp and not looked up again, so it keeps pointing at the fixture's own race
  // even when a test builds a second scene.
  GameplayController* race = nullptr;
};

TEST_F(RaceSceneTest, HoldsTheCourseTheDollTheGunsThePanelsAndFortyRacers) {
  RunFrames(2);
  EXPECT_GE(race->listAWC.size(), 40u);
  int players = 0;
  // A racer that is not an NPC adds one, so the sum is the number of human players.
  for (auto& w : race->listAWC) players += w->IsNPC ? 0 : 1;
  EXPECT_EQ(players, 1);
  std::set<std::string> names;
  for (const auto* prefab : race->ListObstacle) names.insert(prefab->name);
  EXPECT_GE(names.size(), 6u);
  std::set<std::string> tags;
  // Layer and tag are read from a live copy of each prefab. The copy is destroyed at once so that
  // the obstacles do not pile up in the scene.
  for (const auto* prefab : race->ListObstacle) {
    engine::GameObject& copy = engine.Instantiate(*prefab);
    EXPECT_EQ(copy.layer(), 10) << prefab->name;
    tags.insert(copy.tag());
    engine.Destroy(&copy);
  }
  EXPECT_TRUE(tags.count("CantJump") && tags.count("DeadTrigger"));
  // Three distinct values: the two tags above, and the one shared by the obstacles that have
  // neither.
  EXPECT_EQ(tags.size(), 3u) << "low obstacles carry neither tag";
  ASSERT_NE(race->FinishTag.Get(), nullptr);
  EXPECT_EQ(race->FinishTag->gameObject().tag(), "FinishTag");
  EXPECT_FLOAT_EQ(race->Finish->position().z, 80.0f);
  EXPECT_EQ(race->ObstacleContain->childCount(), 2) << "an unknown obstacle is placed as a random one";
  EXPECT_EQ(race->LaserGun.size(), 2u);
  EXPECT_TRUE(race->Continue && race->Win && race->Gameover && race->Ranking && race->LeaderBoardController);
  bool mainCamera = false;
  for (auto* camera : engine.FindObjectsOfType<engine::Camera>())
    mainCamera |= camera->gameObject().tag() == "MainCamera";
  EXPECT_TRUE(mainCamera);
}

// No automatic player is added, so nothing steers the player's racer here. After about six seconds
// for the countdown, the race gets up to 30 seconds more and stops early if it ends. The dead are
// counted once, after the loop, from the racers' final states.
TEST_F(RaceSceneTest, AHeadlessRaceStartsAndTheDollShootsComputerRacersThatRunInRed) {
  RunFrames(2);
  RunFrames(60 * 6);
  ASSERT_EQ(race->GameStatus, GAME_STATUS::playing);
  int dead = 0;
  for (int i = 0; i < 60 * 30 && race->GameStatus == GAME_STATUS::playing; ++i) RunFrames(1);
  for (auto& w : race->listAWC) dead += w->currentControllerState == ControllerState::Death ? 1 : 0;
  EXPECT_GT(dead, 0);
}

// Nothing is checked for null here, so the scene must be built first; the tests call it only after
// they have run some frames.
AdvancedWalkerController& ThePlayer() { return *Tessaly::PlayerController::Instance()->AWC; }

TEST_F(RaceSceneTest, ARecklessAutomaticPlayerIsShotInTheFirstRedPhase) {
  // The mode is set before any frame runs, so the automatic player is reckless from its first
  // step.
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>().mode = RaceAutoPlayer::Mode::reckless;
  RunFrames(2);
  RunFrames(60 * 5 + 10);
  ASSERT_EQ(race->GameStatus, GAME_STATUS::playing);
  while (race->TimeRemainToMove <= 0.0f && race->GameStatus == GAME_STATUS::playing) RunFrames(1);
  // The loop above leaves once TimeRemainToMove is positive, or once the race is over so that it
  // cannot spin for ever. This one then gives the light at most 60 frames to turn red, which shows
  // as IsBossAllowMoving being false.
  for (int i = 0; i < 60 && race->IsBossAllowMoving; ++i) RunFrames(1);
  // Two more frames let the shot and the game over that follows from it take effect before they
  // are checked.
  RunFrames(2);
  EXPECT_EQ(ThePlayer().currentControllerState, ControllerState::Death);
  EXPECT_EQ(race->GameStatus, GAME_STATUS::gameOver);
}

TEST_F(RaceSceneTest, ACarefulAutomaticPlayerLivesThroughRedPhasesAndGainsGround) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  RunFrames(2);
  RunFrames(60 * 5 + 10);
  // Measured after the countdown, so the ground gained counts from about where the race begins.
  const float start = ThePlayer().transform().position().z;
  int reds = 0;
  bool wasRed = false;
  for (int i = 0; i < 60 * 20 && ThePlayer().currentControllerState != ControllerState::Death; ++i) {
    RunFrames(1);
    const bool red = !race->IsBossAllowMoving;
    // Counts the frames where red begins, not the frames that are red: green, red, red, green, red
    // gives 2. wasRed must be updated after this line, or no beginning would ever be seen.
    reds += red && !wasRed ? 1 : 0;
    wasRed = red;
  }
  EXPECT_NE(ThePlayer().currentControllerState, ControllerState::Death);
  EXPECT_GE(reds, 2);
  EXPECT_GT(ThePlayer().transform().position().z, start + 20.0f);
}

engine::CameraRig& TheRig(engine::Engine& e) {
  auto rigs = e.FindObjectsOfType<engine::CameraRig>();
  // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value and this
  // function returns a reference.
  EXPECT_EQ(rigs.size(), 1u);
  return *rigs.front();
}

// The unsigned angle between where a camera looks and the direction to a point, degrees.
float OffAxis(const engine::Transform& camera, const glm::vec3& point) {
  // Taking the camera's position away turns the world point into a direction from the eye.
  return engine::Angle(camera.forward(), point - camera.position());
}

TEST_F(RaceSceneTest, TheCameraRigFollowsThePlayerAndTheViewHelpersWatchIt) {
  engine.CreateGameObject("AutoPlayer").AddComponent<RaceAutoPlayer>();
  RunFrames(2);
  engine::Transform& player = ThePlayer().transform();
  engine::CameraRig& rig = TheRig(engine);
  EXPECT_EQ(rig.target.Get(), &player);
  ASSERT_NE(rig.input.Get(), nullptr);
  // The rig holds its input through a more general type, so the cast tells which class is really
  // plugged in.
  EXPECT_NE(dynamic_cast<RotateCameraController*>(rig.input.Get()), nullptr);
  engine::Transform& camera = *race->CamTransform;
  EXPECT_EQ(camera.parent(), &rig.transform()) << "close-ups move the camera relative to the rig";
  const auto* seeThrough = camera.gameObject().GetComponent<CameraTranparentObject>();
  ASSERT_NE(seeThrough, nullptr);
  EXPECT_EQ(seeThrough->Character.Get(), &player);
  EXPECT_EQ(seeThrough->cCamera.Get(), &camera);
  engine::GameObject* board = engine.Find("txtTimeCountDown");
  ASSERT_NE(board, nullptr);
  const auto* sinking = board->GetComponent<RelativePositionTimer>();
  ASSERT_NE(sinking, nullptr);
  EXPECT_EQ(sinking->Player.Get(), &player);
  EXPECT_TRUE(race->txtTimeCountDown->transform().IsChildOf(board->transform()));

  // Behind and above the player (high enough to look over the racers behind it), the player in the
  // lower half of the view and the doll in it (60 degrees tall: 30 either way), from the start
  // line to well down the course.
  const glm::vec3 doll = race->DollHead->position();
  const float start = player.position().z;
  // One check per second, for at most 25 seconds, ending early once the player is 30 units down
  // the course. The limit keeps the test finite if the player stops.
  for (int second = 0; second < 25 && player.position().z < start + 30.0f; ++second) {
    RunFrames(60);
    const glm::vec3 at = player.position(), eye = camera.position();
    // The course runs towards larger z, so being behind the player means having a smaller z.
    EXPECT_LT(eye.z, at.z - 3.0f) << "second " << second;
    EXPECT_GT(eye.y, at.y + 3.0f) << "second " << second;
    EXPECT_LT(glm::distance(eye, at), 12.0f) << "second " << second;
    // The aim is one unit above the player's position. 22 degrees keeps it well inside the half
    // angle of 30.
    EXPECT_LT(OffAxis(camera, at + glm::vec3(0.0f, 1.0f, 0.0f)), 22.0f) << "second " << second;
    EXPECT_LT(OffAxis(camera, doll), 28.0f) << "second " << second;
  }
  EXPECT_GT(player.position().z, start + 20.0f) << "the player ran: the rig had something to follow";
}

TEST_F(RaceSceneTest, AFingerDraggedOverTheScreenTurnsTheViewWhileItStillRuns) {
  engine::EventSystem::Install(engine);
  engine::Input& input = *engine.GetSystem<engine::Input>();
  // The touches below are in pixels of this screen: x = 270 is its middle.
  input.SetScreenSize({540.0f, 960.0f});
  RunFrames(2);
  engine::CameraRig& rig = TheRig(engine);
  const float yaw = rig.yaw;
  input.QueueTouch(0, {270.0f, 300.0f}, engine::TouchPhase::Began);
  RunFrames(1);
  // Three steps of 20 pixels with a frame each, 60 to the right in all, so the drag arrives as
  // movement over time and not as one jump.
  for (float x : {290.0f, 310.0f, 330.0f}) {
    input.QueueTouch(0, {x, 300.0f}, engine::TouchPhase::Moved);
    RunFrames(1);
  }
  RunFrames(10);  // the finger rests: the view keeps turning, as a held stick would
  EXPECT_GT(rig.yaw, yaw + 5.0f);
  EXPECT_GT(race->CamTransform->forward().x, 0.05f) << "a drag to the right turns the view right";
  EXPECT_TRUE(ThePlayer().GetComponent<PlayerTouchInput>()->RunHeld()) << "the same finger still runs";

  // Released where the finger last was, so that lifting it adds no drag of its own.
  input.QueueTouch(0, {330.0f, 300.0f}, engine::TouchPhase::Ended);
  RunFrames(1);
  // Read after the frame that handles the release. From here on the yaw must stay exactly equal,
  // not merely close.
  const float turned = rig.yaw;
  RunFrames(10);
  EXPECT_EQ(rig.yaw, turned) << "lifting the finger stops the turn";
}

TEST_F(RaceSceneTest, AnObstacleBetweenTheCameraAndThePlayerIsHiddenUntilItLeavesTheLineOfSight) {
  RunFrames(2);
  // Copies of the two positions, so the crate's places below are worked out from the same line of
  // sight.
  const glm::vec3 eye = race->CamTransform->position(), at = ThePlayer().transform().position();
  engine::GameObject& crate = engine.CreateGameObject("Crate");
  // The midpoint lies on the line from the camera to the player, so the crate blocks it.
  crate.transform().SetPosition((eye + at) * 0.5f);
  crate.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  auto& look = crate.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Box"),
                                                        engine::Material::Create("Crate", glm::vec4(1.0f)));
  RunFrames(3);
  EXPECT_FALSE(look.enabled());
  // Six units sideways is far more than the size of the crate, so the line is free again. The same
  // renderer must come back on, which shows it was only switched off.
  crate.transform().SetPosition((eye + at) * 0.5f + glm::vec3(6.0f, 0.0f, 0.0f));
  RunFrames(3);
  EXPECT_TRUE(look.enabled());
}

TEST_F(RaceSceneTest, EveryFlagTheNameTagsDrawFromHasAPicture) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(race->flagSprites.empty());
  const auto& library = engine::TextureLibrary::Of(engine);
  for (const std::string& name : race->flagSprites) {
    const engine::TextureImage* picture = library.Find(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_GT(picture->width(), picture->height()) << name;
  }
}

}  // namespace

namespace {

// Twenty seconds of the race scene with a reckless automatic player on its own engine: who stands
// where, and in what state.
std::string RaceSummary(uint64_t seed) {
  // Declared before the engine that is given it, so it is destroyed after the engine.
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
    // The clock moves only when told to, so it is advanced before each frame: 1200 steps of 1/60
    // make the 20 seconds.
    clock.Advance(1.0 / 60.0);
    e.Frame();
  }
  // Built in list order. Each z is multiplied by 100 and cut to an integer, so 12.347 is written
  // as 1234 and runs are compared to a hundredth of a unit.
  std::string summary;
  for (auto& w : race.listAWC)
    summary += w->NameID + ":" + std::to_string(static_cast<int>(w->currentControllerState)) + ":" +
               std::to_string(static_cast<int>(w->transform().position().z * 100.0f)) + " ";
  return summary;
}

// The unequal seed matters as much as the equal ones: a summary that never changed would pass the
// first check alone.
TEST(RaceScenarioDeterminismTest, TheSameSeedPlaysTheSameRaceAndAnotherSeedAnother) {
  const std::string first = RaceSummary(7);
  EXPECT_EQ(first, RaceSummary(7));
  EXPECT_NE(first, RaceSummary(8));
}

}  // namespace

namespace {

TEST(RaceSceneRacerCountTest, PlacesTheAskedNumberOfRacersWithExactlyOnePlayer) {
  // A lone player, a small field, and more than the usual forty.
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
    // Found by type in the whole scene and not through the controller's list, so a stray walker
    // would be counted too.
    const auto walkers = e.FindObjectsOfType<AdvancedWalkerController>();
    int players = 0;
    for (auto* w : walkers) players += w->IsNPC ? 0 : 1;
    EXPECT_EQ(static_cast<int>(walkers.size()), racers) << racers;
    EXPECT_EQ(players, 1) << racers;
  }
}

}  // namespace

namespace {

// Who has been shot 20 s into a race of the fixture's level on the fixture's seed, with the
// race's effects or without them.
std::vector<bool> DeadAfterTwentySeconds(bool withEffects) {
  engine::ManualClock clock;
  engine::Engine engine(clock, 12345);
  engine.AddSystem<engine::TweenSystem>();
  engine.AddSystem<engine::PhysicsWorld>(engine);
  BuildRaceScene(engine);
  GameplayController* race = GameplayController::Instance();
  race->CurrentMap.LevelID = 1;
  race->CurrentMap.TimeOut = 90;
  race->CurrentMap.FinishPositionZ = 80.0f;
  // Removed before the first frame is stepped, so the effects take no part in the run that is
  // compared.
  if (!withEffects) engine.Destroy(&engine.FindObjectOfType<RaceEffects>()->gameObject());
  for (int i = 0; i < 60 * 20; ++i) {
    clock.Advance(1.0 / 60.0);
    engine.Frame();
  }
  std::vector<bool> dead;
  // One flag for each racer in list order. Comparing two runs therefore also compares who was
  // shot, not just how many.
  for (auto& w : GameplayController::Instance()->listAWC)
    dead.push_back(w->currentControllerState == ControllerState::Death);
  return dead;
}

}  // namespace

TEST_F(RaceSceneTest, RunnersRaiseDustTheShotLeaveStainsAndFinishersThrowConfetti) {
  auto* effects = engine.FindObjectOfType<RaceEffects>();
  ASSERT_NE(effects, nullptr);
  RunFrames(2);
  RunFrames(60 * 6);  // the countdown, then the first green
  ASSERT_TRUE(race->IsBossAllowMoving);
  EXPECT_GT(effects->DustCount(), 0) << "the crowd runs on sand";
  EXPECT_EQ(effects->StainCount(), 0);
  int dead = 0;
  // Stops in the first frame that has a dead racer. Since dead is not reset between frames, going
  // on would count the same racers again.
  for (int i = 0; i < 60 * 30 && dead == 0; ++i) {
    RunFrames(1);
    for (auto& w : race->listAWC) dead += w->currentControllerState == ControllerState::Death ? 1 : 0;
  }
  ASSERT_GT(dead, 0);
  // A frame for the effects to notice the deaths.
  RunFrames(1);
  // Two dead expect 2 stains, 60 dead would expect 48.
  EXPECT_EQ(effects->StainCount(), std::min(dead, 48)) << "one stain for each racer shot, 48 at most";
  EXPECT_GT(effects->SparkCount(), 0);
  EXPECT_EQ(effects->ConfettiCount(), 0);
  // Marks the first living computer racer as finished without running it to the line, then stops
  // so that only one finishes this way.
  for (auto& w : race->listAWC)
    if (w->IsNPC && w->currentControllerState != ControllerState::Death) {
      w->IsFinish = true;
      break;
    }
  RunFrames(1);
  EXPECT_GE(effects->ConfettiCount(), 24) << "a pop of confetti for a computer racer";
}

TEST_F(RaceSceneTest, TheEffectsLeaveTheSeededRaceAsItWas) {
  const std::vector<bool> with = DeadAfterTwentySeconds(true);
  const std::vector<bool> without = DeadAfterTwentySeconds(false);
  // Without a death, two lists of false would be equal and prove nothing.
  EXPECT_NE(std::find(with.begin(), with.end(), true), with.end()) << "someone was shot";
  EXPECT_EQ(with, without);
}
