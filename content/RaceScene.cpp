#include "content/RaceScene.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "content/CameraDragArea.h"
#include "content/CharacterMeshBuilder.h"
#include "content/CharacterShapes_Parts.h"
#include "content/CourseScenery.h"
#include "content/CourseTextures.h"
#include "content/DeathCloseUp.h"
#include "content/DollModel.h"
#include "content/LightPulse.h"
#include "content/RaceEffects.h"
#include "content/FlagPictures.h"
#include "content/GameSounds.h"
#include "content/RaceObstacles.h"
#include "content/RaceSceneUI.h"
#include "content/RaceSounds.h"
#include "content/RacerTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/race/DroneController.h"
#include "src/race/GameplayController.h"
#include "src/race/LaserBeamScript.h"
#include "src/racers/CameraTranparentObject.h"
#include "src/racers/RelativePositionTimer.h"
#include "src/racers/RotateCameraController.h"

namespace {

constexpr float kCourseWidth = 24.0f;
constexpr float kCourseLength = 300.0f;  // room for the longest level's finish line
constexpr float kBehindStart = 25.0f;
constexpr float kWallHeight = 12.0f;
constexpr float kDefaultFinishZ = 80.0f;
constexpr float kDollZ = kCourseLength - 10.0f;
constexpr float kStageHeight = 1.2f;
constexpr float kLightX = 10.0f, kLightHeight = 10.0f;  // the big lights' poles either side of the doll
constexpr float kBigLightFarDistance = 80.0f;  // beyond it the big lights are a few pixels across
constexpr float kGunX = 9.0f, kGunY = 8.0f, kGunZ = kCourseLength - 12.0f;
constexpr int kRowLength = 8;
constexpr float kSpacing = 2.0f;

// The race is watched from behind and above the player's racer: the rig's pivot rides over the
// racer's head and leans the view down the course, the camera hangs kCameraDistance behind the
// pivot, high enough to look over the racers behind the player (the race's close-ups move it
// nearer along the same rig). The view leans down just enough to keep the racer whole near the
// bottom and the giant doll whole at the top, from the start line to the finish.
constexpr glm::vec3 kPivotAboveRacer{0.0f, 4.0f, 0.0f};
constexpr float kRigPitch = 18.0f;
constexpr float kCameraDistance = 7.12f;

// The countdown board stands over the doll's head, just behind her, big enough to read from the
// start line; it sinks as the player closes in so it stays in view.
// The board leaves a margin round the clock's digits, so they read against the board alone.
constexpr glm::vec2 kBoardUnits{520.0f, 220.0f};
constexpr float kBoardMetresPerUnit = 0.06f;
constexpr float kBoardHighY = 42.0f;
constexpr float kBoardLowY = 40.5f;

engine::GameObject& Solid(engine::Engine& engine, const std::string& name, const glm::vec3& center,
                          const glm::vec3& size, std::shared_ptr<engine::Material> look = nullptr) {
  engine::GameObject& object = engine.CreateGameObject(name);
  object.transform().SetPosition(center);
  object.AddComponent<engine::BoxCollider>(size);
  if (look) {
    engine::GameObject& mesh = engine.CreateChild(object.transform(), "Mesh");
    mesh.transform().SetLocalScale(size);
    mesh.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Box"), std::move(look));
  }
  return object;
}

engine::GameObject& Shape(engine::Engine& engine, engine::Transform* parent, const std::string& name,
                          const char* mesh, const glm::vec3& at, const glm::vec3& scale,
                          const glm::vec4& color) {
  engine::GameObject& object = parent ? engine.CreateChild(*parent, name) : engine.CreateGameObject(name);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalScale(scale);
  object.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get(mesh),
                                            engine::Material::Create(name, color));
  return object;
}

// The course's layout for its scenery.
CourseScenery::Layout SceneryLayout() {
  CourseScenery::Layout layout;
  layout.width = kCourseWidth;
  layout.length = kCourseLength;
  layout.behindStart = kBehindStart;
  layout.dollZ = kDollZ;
  layout.stageHeight = kStageHeight;
  layout.gunLeft = {-kGunX, kGunY, kGunZ};
  layout.gunRight = {kGunX, kGunY, kGunZ};
  return layout;
}

void BuildCourse(engine::Engine& engine, GameplayController& race) {
  CourseTextures::Register(engine);
  const float depth = kCourseLength + kBehindStart;
  const float middle = (kCourseLength - kBehindStart) * 0.5f;
  // Sand in tiles of 3 m; the walls' painted panels are as wide as they are tall.
  auto sand = engine::Material::Create("Ground", glm::vec4(1.0f), CourseTextures::kSand);
  sand->mainTextureScale = {kCourseWidth / 3.0f, depth / 3.0f};
  sand->castShadows = false;  // nothing lies under it
  Solid(engine, "Ground", {0.0f, -0.5f, middle}, {kCourseWidth, 1.0f, depth}, sand);
  auto wall = engine::Material::Create("SideWall", glm::vec4(1.0f), CourseTextures::kWall);
  wall->mainTextureScale = {depth / kWallHeight, 1.0f};
  for (float side : {-1.0f, 1.0f})
    Solid(engine, "SideWall", {side * (kCourseWidth + 1.0f) * 0.5f, kWallHeight * 0.5f, middle},
          {1.0f, kWallHeight, depth}, wall);
  Solid(engine, "BackWall", {0.0f, kWallHeight * 0.5f, -kBehindStart - 0.5f}, {kCourseWidth, kWallHeight, 1.0f});
  race.StartBorder = &Solid(engine, "StartBorder", {0.0f, kWallHeight * 0.5f, 0.25f},
                            {kCourseWidth, kWallHeight, 0.5f});

  engine::GameObject& finish = engine.CreateGameObject("Finish");
  finish.transform().SetPosition({0.0f, 0.0f, kDefaultFinishZ});
  CourseScenery::BuildFinish(engine, finish.transform(), kCourseWidth);
  engine::GameObject& tag = engine.CreateChild(finish.transform(), "FinishTag");
  tag.SetTag("FinishTag");
  tag.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  tag.AddComponent<engine::BoxCollider>(glm::vec3(kCourseWidth, 4.0f, 1.0f)).SetIsTrigger(true);
  race.Finish = &finish.transform();
  race.FinishTag = &tag.transform();

  race.ObstacleContain = &engine.CreateGameObject("ObstacleContain").transform();
  race.ListObstacle = RaceObstacles::Register(engine);
  CourseScenery::Build(engine, SceneryLayout(), race);
}

// The doll stands on her stage beyond the longest finish line, her face turned away at green;
// the race's big lights hang on poles either side of her.
void BuildDoll(engine::Engine& engine, GameplayController& race) {
  engine::GameObject& doll = engine.CreateGameObject("Doll");
  doll.transform().SetPosition({0.0f, 0.0f, kDollZ});
  DollModel::Build(engine, doll.transform(), kStageHeight, race);
  // The poles stand clear of her skirt, between the stage's rim and the side walls.
  CharacterMeshBuilder poles("DollLightPoles");
  for (float side : {-1.0f, 1.0f}) {
    poles.Add(character_parts::Tube(), {side * kLightX, kStageHeight + kLightHeight * 0.5f, 0.0f},
              {0.22f, 0.24f, 0.3f, 1.0f}, {0.45f, kLightHeight, 0.45f});
    poles.Add(character_parts::Tube(), {side * kLightX, kStageHeight + kLightHeight, 0.0f}, {0.15f, 0.15f, 0.18f, 1.0f},
              {2.6f, 0.4f, 2.6f});
  }
  engine::GameObject& stands = engine.CreateChild(doll.transform(), "LightPoles");
  stands.AddComponent<engine::MeshRenderer>(
      engine::MeshLibrary::Of(engine).Register("Doll/LightPoles", std::move(poles).Build()),
      engine::Material::Create("LightPoles"));
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 at{side * kLightX, kStageHeight + kLightHeight + 1.3f, 0.0f};
    for (bool red : {true, false}) {
      auto& light = Shape(engine, &doll.transform(), red ? "RedLight" : "GreenLight", "Sphere", at,
                          glm::vec3(2.4f), red ? glm::vec4(1.0f, 0.1f, 0.1f, 1.0f) : glm::vec4(0.1f, 1.0f, 0.2f, 1.0f));
      auto& bulb = *light.GetComponent<engine::MeshRenderer>();
      bulb.sharedMaterial->lit = false;  // they glow
      CourseScenery::DressBulb(engine, bulb, kBigLightFarDistance);
      light.AddComponent<LightPulse>();
      (red ? race.RedLights : race.GreenLights).emplace_back(&light);
    }
  }
  race.TurnHeadSound = &GameSounds::AddSource(doll, RaceSounds::kTurnHead);
  race.AlowMovingSound = &GameSounds::AddSource(doll, RaceSounds::kAllowMoving, true);
  race.DeadElectricSound = &GameSounds::AddSource(doll, RaceSounds::kElectric);
}

void RegisterBeamTemplates(engine::Engine& engine) {
  auto beamMaterial = engine::Material::Create("LaserBeam", {1.0f, 0.15f, 0.1f, 1.0f});
  engine.Prefabs().Register("Laser/Beam", [beamMaterial](engine::GameObject& beam) {
    auto& line = beam.AddComponent<engine::LineRenderer>();
    line.sharedMaterial = beamMaterial;
  });
  // One look for every flash and impact, so a volley of shots is drawn in one call.
  auto glowMaterial = engine::Material::Create("LaserGlow", {1.0f, 0.5f, 0.3f, 1.0f});
  for (const char* path : {"Laser/Flash", "Laser/Impact"})
    engine.Prefabs().Register(path, [glowMaterial](engine::GameObject& effect) {
      effect.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(effect.GetEngine()).Get("Sphere"),
                                                glowMaterial);
    });
}

// A laser gun on its mount, the barrel towards the racers (-z).
std::shared_ptr<const engine::Mesh> GunMesh(engine::Engine& engine) {
  using namespace character_parts;
  const glm::vec4 metal{0.25f, 0.26f, 0.3f, 1.0f}, dark{0.12f, 0.12f, 0.15f, 1.0f}, glow{1.0f, 0.3f, 0.2f, 1.0f};
  CharacterMeshBuilder b("LaserGun");
  b.Add(Tube(), {0.0f, -0.55f, 0.0f}, dark, {0.5f, 0.6f, 0.5f});
  b.Add(Cube(), {0.0f, 0.0f, 0.1f}, metal, {0.7f, 0.6f, 1.4f});
  b.Add(Tube(), {0.0f, 0.05f, -1.1f}, dark, {0.28f, 1.4f, 0.28f}, {90.0f, 0.0f, 0.0f});
  b.Add(Tube(), {0.0f, 0.05f, -1.8f}, glow, {0.2f, 0.06f, 0.2f}, {90.0f, 0.0f, 0.0f});
  b.Add(Tube(), {0.0f, 0.45f, 0.1f}, metal, {0.2f, 0.7f, 0.2f}, {90.0f, 0.0f, 0.0f});  // sight
  return engine::MeshLibrary::Of(engine).Register("Course/LaserGun", std::move(b).Build());
}

// A camera drone: a body with a lens at the front (+z, where it looks) and four rotors. The far
// build, for a drone farther than kDroneFarDistance and for its shadow, has few sides and no arms.
constexpr float kDroneFarDistance = 20.0f;
std::shared_ptr<const engine::Mesh> DroneMesh(engine::Engine& engine, bool far) {
  using namespace character_parts;
  static const engine::Mesh coarseBall = engine::MeshLibrary::Sphere(0.5f, 6, 4);
  static const engine::Mesh coarseTube = engine::MeshLibrary::Cylinder(0.5f, 1.0f, 5);
  const engine::Mesh& ball = far ? coarseBall : Ball();
  const engine::Mesh& tube = far ? coarseTube : Tube();
  const glm::vec4 body{0.15f, 0.15f, 0.18f, 1.0f}, rotor{0.55f, 0.58f, 0.62f, 1.0f}, lens{0.9f, 0.15f, 0.1f, 1.0f};
  CharacterMeshBuilder b(far ? "Drone/Far" : "Drone");
  b.Add(ball, glm::vec3(0.0f), body, {0.7f, 0.32f, 0.7f});
  b.Add(ball, {0.0f, -0.02f, 0.3f}, lens, glm::vec3(0.18f));
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.45f, 0.45f}) {
      if (!far)
        b.Add(Cube(), {x * 0.5f, 0.05f, z * 0.5f}, body, {0.08f, 0.05f, 0.64f},
              {0.0f, x * z > 0.0f ? 45.0f : -45.0f, 0.0f});
      b.Add(tube, {x, 0.1f, z}, rotor, {0.42f, 0.03f, 0.42f});
    }
  return engine::MeshLibrary::Of(engine).Register(far ? "Course/Drone/Far" : "Course/Drone", std::move(b).Build());
}

void BuildGunsAndDrones(engine::Engine& engine, GameplayController& race) {
  RegisterBeamTemplates(engine);
  const auto gunMesh = GunMesh(engine);
  const auto gunLook = engine::Material::Create("LaserGun");
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& gun = engine.CreateGameObject("LaserGun");
    gun.transform().SetPosition({side * kGunX, kGunY, kGunZ});
    gun.AddComponent<engine::MeshRenderer>(gunMesh, gunLook);
    auto& laser = gun.AddComponent<LaserBeamScript>();
    laser.beamLineRendererPrefab = {engine.Prefabs().Find("Laser/Beam")};
    laser.beamStartPrefab = {engine.Prefabs().Find("Laser/Flash")};
    laser.beamEndPrefab = {engine.Prefabs().Find("Laser/Impact")};
    race.LaserGun.emplace_back(&laser);
  }
  const auto droneMesh = DroneMesh(engine, false);
  const auto droneFar = DroneMesh(engine, true);
  const auto droneLook = engine::Material::Create("Drone");
  for (float z : {20.0f, 60.0f}) {
    engine::GameObject& drone = engine.CreateGameObject("Drone");
    drone.transform().SetPosition({-10.0f, 7.0f, z});
    engine::GameObject& root = engine.CreateChild(drone.transform(), "DroneBody");
    auto& look = root.AddComponent<engine::MeshRenderer>(droneMesh, droneLook);
    look.farMesh = look.shadowMesh = droneFar;
    look.farDistance = kDroneFarDistance;
    drone.AddComponent<DroneController>().tfRoot = &root.transform();
  }
}

// A late-afternoon sun over a sand arena: warm light from the side and behind, a blue sky
// fading to a pale horizon, sand-coloured light bouncing up from below, a light haze far off.
void BuildLights(engine::Engine& engine) {
  auto& look = engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>();
  look.ambientLight = {0.4f, 0.45f, 0.56f, 1.0f};
  look.groundAmbientLight = {0.42f, 0.36f, 0.3f, 1.0f};
  look.skyColor = {0.3f, 0.55f, 0.9f, 1.0f};
  look.horizonColor = {0.86f, 0.9f, 0.94f, 1.0f};
  look.fogStart = 100.0f;
  look.fogEnd = 500.0f;
  look.fogAmount = 0.3f;
  look.rimStrength = 0.45f;
  look.shadows = true;
  look.shadowDistance = 80.0f;
  look.shadowStrength = 0.6f;
  look.shadowBoundsMin = {-kCourseWidth * 0.5f - 1.0f, -0.5f, -kBehindStart - 1.0f};
  look.shadowBoundsMax = {kCourseWidth * 0.5f + 1.0f, kWallHeight + 2.0f, kCourseLength + 1.0f};
  look.farShadows = true;  // the doll and her stage, 290 m off, stand in their shadows from the start
  engine::GameObject& sun = engine.CreateGameObject("Light");
  sun.transform().SetLocalEulerAngles({50.0f, 20.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  light.intensity = 0.85f;
  light.color = {1.0f, 0.95f, 0.85f, 1.0f};
}

engine::CameraRig& BuildCamera(engine::Engine& engine, GameplayController& race) {
  BuildLights(engine);
  engine::GameObject& rig = engine.CreateGameObject("CameraRig");
  rig.transform().SetPosition(glm::vec3(0.0f, 0.0f, -kSpacing) + kPivotAboveRacer);
  rig.transform().SetLocalEulerAngles({kRigPitch, 0.0f, 0.0f});
  auto& follow = rig.AddComponent<engine::CameraRig>();
  follow.offset = kPivotAboveRacer;
  follow.minPitch = 0.0f;
  follow.maxPitch = 45.0f;
  follow.yawLimit = 60.0f;  // the course runs one way: no need to look back along it
  auto& closeUp = rig.AddComponent<DeathCloseUp>();
  closeUp.rig = &follow;
  closeUp.raceOffset = kPivotAboveRacer;

  engine::GameObject& camera = engine.CreateChild(rig.transform(), "MainCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
  camera.AddComponent<engine::Camera>().backgroundColor = {0.6f, 0.8f, 0.95f, 1.0f};
  camera.AddComponent<CameraTranparentObject>().cCamera = &camera.transform();
  race.CamTransform = &camera.transform();

  return follow;
}

engine::RectTransform& Stretched(engine::Transform& parent, const std::string& name) {
  engine::RectTransform& rect =
      engine::RectTransform::Of(parent.gameObject().GetEngine().CreateChild(parent, name));
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// A board in the course (a world canvas) showing the countdown, then the race clock.
engine::GameObject& BuildCountdownBoard(engine::Engine& engine, GameplayController& race) {
  engine::Canvas& board = engine::Canvas::Create(engine, "txtTimeCountDown");
  board.renderMode = engine::RenderMode::WorldSpace;
  board.GetComponent<engine::RectTransform>()->SetSizeDelta(kBoardUnits);
  board.transform().SetPosition({0.0f, kBoardHighY, kCourseLength - 5.0f});
  board.transform().SetLocalScale(glm::vec3(kBoardMetresPerUnit));
  auto& back = Stretched(board.transform(), "Back").gameObject().AddComponent<engine::Image>();
  back.color = {0.08f, 0.1f, 0.18f, 0.85f};
  back.raycastTarget = false;
  auto& label = Stretched(board.transform(), "Label").gameObject().AddComponent<engine::Text>();
  label.fontSize = 120.0f;
  label.color = {1.0f, 0.9f, 0.3f, 1.0f};
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.wrap = false;
  label.raycastTarget = false;
  race.txtTimeCountDown = &label;
  return board.gameObject();
}

// A screen-wide, invisible area under the race's panels: dragging a finger over it turns the
// view. The run control reads the fingers straight from the input, so the same finger both runs
// (while it is down) and turns (while it slides); the panels' buttons lie on top and keep their
// presses.
RotateCameraController& BuildDragArea(engine::Engine& engine) {
  engine::Canvas& canvas = engine::Canvas::Create(engine, "CameraDragCanvas");
  canvas.sortOrder = -1;
  engine::RectTransform& area = Stretched(canvas.transform(), "CameraDragArea");
  area.gameObject().AddComponent<CameraDragArea>();
  return area.gameObject().AddComponent<RotateCameraController>();
}

// Everything that watches the player's racer.
void WatchPlayer(engine::Engine& engine, GameplayController& race, engine::CameraRig& rig,
                 engine::GameObject& countdown, engine::GameObject& player) {
  rig.target = &player.transform();
  rig.input = &BuildDragArea(engine);
  rig.SnapToTarget();
  if (auto* camera = race.CamTransform.Get())
    camera->gameObject().GetComponent<CameraTranparentObject>()->Character = &player.transform();
  auto& sinking = countdown.AddComponent<RelativePositionTimer>();
  sinking.Player = &player.transform();
  sinking.MaxTimerY = kBoardHighY;
  sinking.MinTimerY = kBoardLowY;
}

// Returns the player's racer.
engine::GameObject& SpawnRacers(engine::Engine& engine, int racers) {
  if (!engine.Prefabs().Find(RacerTemplates::kNpcPath)) RegisterRacerTemplates(engine);
  const engine::Prefab& player = *engine.Prefabs().Find(RacerTemplates::kPlayerPath);
  const engine::Prefab& npc = *engine.Prefabs().Find(RacerTemplates::kNpcPath);
  const int playerSlot = std::min(3, racers - 1);
  engine::GameObject* playerRacer = nullptr;
  for (int i = 0; i < racers; ++i) {
    const int column = i % kRowLength;
    const int row = i / kRowLength;
    const glm::vec3 at{(static_cast<float>(column) - (kRowLength - 1) * 0.5f) * kSpacing, 0.0f,
                       -kSpacing * static_cast<float>(row + 1)};
    // The player starts in the middle of the front row.
    engine::GameObject& racer =
        engine.Instantiate(i == playerSlot ? player : npc, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (i == playerSlot) playerRacer = &racer;
  }
  return *playerRacer;
}

// The start countdown, the win and the level-up speak from the race's own object, over a quiet loop.
void WireRaceSounds(GameplayController& race) {
  engine::GameObject& owner = race.gameObject();
  race.CountdownSound = &GameSounds::AddSource(owner, GameSounds::kCountdownBeep);
  race.GoSound = &GameSounds::AddSource(owner, GameSounds::kGo);
  race.WinSound = &GameSounds::AddSource(owner, GameSounds::kWin);
  race.LevelUpSound = &GameSounds::AddSource(owner, GameSounds::kLevelUp);
  GameSounds::AddMusic(owner, GameSounds::kRaceMusic);
  for (auto* canvas : owner.GetEngine().FindObjectsOfType<engine::Canvas>(true))
    GameSounds::ClickButtonsUnder(canvas->transform());
}

}  // namespace

void BuildRaceScene(engine::Engine& engine) { BuildRaceSceneWithRacers(engine, kRaceSceneRacers); }

void BuildRaceSceneWithRacers(engine::Engine& engine, int racers) {
  racers = std::max(racers, 1);
  auto& race = engine.CreateGameObject("GameplayController").AddComponent<GameplayController>();
  race.runsRace = true;
  race.FinishRank = 0;  // until the finish ranking stores the player's place
  race.flagSprites.assign(FlagPictures::kNames.begin(), FlagPictures::kNames.end());
  race.AWPSound = &RaceSounds::Register(engine);
  GameSounds::Register(engine);
  BuildCourse(engine, race);
  BuildDoll(engine, race);
  BuildGunsAndDrones(engine, race);
  engine::CameraRig& rig = BuildCamera(engine, race);
  engine::GameObject& countdown = BuildCountdownBoard(engine, race);
  BuildRaceUI(engine, race);
  engine.CreateGameObject("RaceEffects").AddComponent<RaceEffects>();
  WireRaceSounds(race);
  WatchPlayer(engine, race, rig, countdown, SpawnRacers(engine, racers));
}
