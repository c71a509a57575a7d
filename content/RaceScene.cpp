#include "content/RaceScene.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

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
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "src/race/DroneController.h"
#include "src/race/GameplayController.h"
#include "src/race/LaserBeamScript.h"
#include "src/tools/AutoDespawnAfterSeconds.h"

namespace {

constexpr float kCourseWidth = 24.0f;
constexpr float kCourseLength = 300.0f;  // room for the longest level's finish line
constexpr float kBehindStart = 25.0f;
constexpr float kWallHeight = 12.0f;
constexpr float kDefaultFinishZ = 80.0f;
constexpr int kRowLength = 8;
constexpr float kSpacing = 2.0f;

engine::GameObject& Solid(engine::Engine& engine, const std::string& name, const glm::vec3& center,
                          const glm::vec3& size, const glm::vec4& color, bool visible = true) {
  engine::GameObject& object = engine.CreateGameObject(name);
  object.transform().SetPosition(center);
  object.AddComponent<engine::BoxCollider>(size);
  if (visible) {
    engine::GameObject& look = engine.CreateChild(object.transform(), "Mesh");
    look.transform().SetLocalScale(size);
    look.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Box"),
                                            engine::Material::Create(name, color));
  }
  return object;
}

engine::GameObject& Shape(engine::Engine& engine, engine::Transform* parent, const std::string& name,
                          const char* mesh, const glm::vec3& at, const glm::vec3& scale, const glm::vec4& color) {
  engine::GameObject& object = parent ? engine.CreateChild(*parent, name) : engine.CreateGameObject(name);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalScale(scale);
  object.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get(mesh),
                                            engine::Material::Create(name, color));
  return object;
}

engine::AudioSource& Sound(engine::GameObject& owner, const char* clip, bool loop = false) {
  engine::GameObject& child = owner.GetEngine().CreateChild(owner.transform(), clip);
  auto& source = child.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.playOnAwake = false;
  source.loop = loop;
  return source;
}

void BuildCourse(engine::Engine& engine, GameplayController& race) {
  const float depth = kCourseLength + kBehindStart;
  const float middle = (kCourseLength - kBehindStart) * 0.5f;
  Solid(engine, "Ground", {0.0f, -0.5f, middle}, {kCourseWidth, 1.0f, depth}, {0.82f, 0.72f, 0.55f, 1.0f});
  for (float side : {-1.0f, 1.0f})
    Solid(engine, "SideWall", {side * (kCourseWidth + 1.0f) * 0.5f, kWallHeight * 0.5f, middle},
          {1.0f, kWallHeight, depth}, {0.9f, 0.5f, 0.6f, 1.0f});
  Solid(engine, "BackWall", {0.0f, kWallHeight * 0.5f, -kBehindStart - 0.5f}, {kCourseWidth, kWallHeight, 1.0f},
        {0.9f, 0.5f, 0.6f, 1.0f}, false);
  race.StartBorder = &Solid(engine, "StartBorder", {0.0f, kWallHeight * 0.5f, 0.25f},
                            {kCourseWidth, kWallHeight, 0.5f}, {1.0f, 1.0f, 1.0f, 0.3f}, false);

  engine::GameObject& finish = engine.CreateGameObject("Finish");
  finish.transform().SetPosition({0.0f, 0.0f, kDefaultFinishZ});
  Shape(engine, &finish.transform(), "FinishLine", "Box", {0.0f, 0.01f, 0.0f}, {kCourseWidth, 0.02f, 0.6f},
        {1.0f, 1.0f, 1.0f, 1.0f});
  engine::GameObject& tag = engine.CreateChild(finish.transform(), "FinishTag");
  tag.SetTag("FinishTag");
  tag.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  tag.AddComponent<engine::BoxCollider>(glm::vec3(kCourseWidth, 4.0f, 1.0f)).SetIsTrigger(true);
  race.Finish = &finish.transform();
  race.FinishTag = &tag.transform();

  race.ObstacleContain = &engine.CreateGameObject("ObstacleContain").transform();
  race.ListObstacle = RaceObstacles::Register(engine);
}

// The doll stands beyond the longest finish line, its face turned away at green.
void BuildDoll(engine::Engine& engine, GameplayController& race) {
  engine::GameObject& doll = engine.CreateGameObject("Doll");
  doll.transform().SetPosition({0.0f, 0.0f, kCourseLength - 10.0f});
  race.Green = engine::Material::Create("DollGreen", {0.3f, 0.8f, 0.35f, 1.0f});
  race.Red = engine::Material::Create("DollRed", {0.9f, 0.2f, 0.2f, 1.0f});
  engine::GameObject& body =
      Shape(engine, &doll.transform(), "Boss", "Capsule", {0.0f, 4.0f, 0.0f}, {3.0f, 4.0f, 3.0f}, glm::vec4(1.0f));
  race.Boss = body.GetComponent<engine::MeshRenderer>();
  race.Boss->sharedMaterial = race.Green;
  engine::GameObject& head = engine.CreateChild(doll.transform(), "DollHead");
  head.transform().SetLocalPosition({0.0f, 9.5f, 0.0f});
  Shape(engine, &head.transform(), "Face", "Sphere", glm::vec3(0.0f), glm::vec3(2.6f), {1.0f, 0.85f, 0.7f, 1.0f});
  Shape(engine, &head.transform(), "Hair", "Sphere", {0.0f, 0.3f, 0.4f}, glm::vec3(2.7f), {0.15f, 0.1f, 0.05f, 1.0f});
  race.DollHead = &head.transform();

  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 at{side * 6.0f, 6.0f, 0.0f};
    race.RedLights.emplace_back(&Shape(engine, &doll.transform(), "RedLight", "Sphere", at, glm::vec3(1.2f),
                                       {1.0f, 0.1f, 0.1f, 1.0f}));
    race.GreenLights.emplace_back(&Shape(engine, &doll.transform(), "GreenLight", "Sphere", at, glm::vec3(1.2f),
                                         {0.1f, 1.0f, 0.2f, 1.0f}));
  }
  race.TurnHeadSound = &Sound(doll, RaceSounds::kTurnHead);
  race.AlowMovingSound = &Sound(doll, RaceSounds::kAllowMoving, true);
  race.DeadElectricSound = &Sound(doll, RaceSounds::kElectric);
}

void RegisterBeamTemplates(engine::Engine& engine) {
  auto beamMaterial = engine::Material::Create("LaserBeam", {1.0f, 0.15f, 0.1f, 1.0f});
  engine.Prefabs().Register("Laser/Beam", [beamMaterial](engine::GameObject& beam) {
    auto& line = beam.AddComponent<engine::LineRenderer>();
    line.sharedMaterial = beamMaterial;
  });
  for (const char* path : {"Laser/Flash", "Laser/Impact"})
    engine.Prefabs().Register(path, [](engine::GameObject& effect) {
      effect.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(effect.GetEngine()).Get("Sphere"),
                                                engine::Material::Create("LaserGlow", {1.0f, 0.5f, 0.3f, 1.0f}));
    });
}

void BuildGunsAndDrones(engine::Engine& engine, GameplayController& race) {
  RegisterBeamTemplates(engine);
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& gun = Shape(engine, nullptr, "LaserGun", "Cylinder",
                                    {side * 9.0f, 8.0f, kCourseLength - 12.0f}, {0.6f, 1.0f, 0.6f},
                                    {0.2f, 0.2f, 0.25f, 1.0f});
    auto& laser = gun.AddComponent<LaserBeamScript>();
    laser.beamLineRendererPrefab = {engine.Prefabs().Find("Laser/Beam")};
    laser.beamStartPrefab = {engine.Prefabs().Find("Laser/Flash")};
    laser.beamEndPrefab = {engine.Prefabs().Find("Laser/Impact")};
    race.LaserGun.emplace_back(&laser);
  }
  for (float z : {20.0f, 60.0f}) {
    engine::GameObject& drone = engine.CreateGameObject("Drone");
    drone.transform().SetPosition({-10.0f, 7.0f, z});
    engine::GameObject& root =
        Shape(engine, &drone.transform(), "DroneBody", "Box", glm::vec3(0.0f), {0.8f, 0.3f, 0.8f}, {0.1f, 0.1f, 0.1f, 1.0f});
    drone.AddComponent<DroneController>().tfRoot = &root.transform();
  }
}

void BuildCamera(engine::Engine& engine, GameplayController& race) {
  engine.CreateGameObject("RenderSettings").AddComponent<engine::RenderSettings>().ambientLight = {0.5f, 0.5f, 0.55f,
                                                                                                 1.0f};
  engine::GameObject& sun = engine.CreateGameObject("Light");
  sun.transform().SetLocalEulerAngles({50.0f, 20.0f, 0.0f});
  sun.AddComponent<engine::Light>().intensity = 1.1f;
  // The rig follows nothing here: the camera's poses in the race are relative to it.
  engine::GameObject& rig = engine.CreateGameObject("CameraRig");
  rig.transform().SetPosition({0.0f, 6.0f, -6.0f});
  rig.transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
  engine::GameObject& camera = engine.CreateChild(rig.transform(), "MainCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition({0.0f, 0.0f, -7.12f});
  camera.AddComponent<engine::Camera>().backgroundColor = {0.6f, 0.8f, 0.95f, 1.0f};
  race.CamTransform = &camera.transform();

  engine::GameObject& label = engine.CreateGameObject("txtTimeCountDown");
  label.transform().SetPosition({0.0f, 12.0f, kCourseLength - 10.0f});
  race.txtTimeCountDown = &label.AddComponent<engine::Text>();
  for (auto [name, ref] : {std::pair{"AlertGreen", &race.AlertGreen}, std::pair{"AlertRed", &race.AlertRed}}) {
    engine::GameObject& alert = engine.CreateGameObject(name);
    alert.SetActive(false);
    alert.AddComponent<Oxwelle::Tools::AutoDespawnAfterSeconds>().delay = 1.0f;
    *ref = &alert;
  }
}

void SpawnRacers(engine::Engine& engine, int racers) {
  if (!engine.Prefabs().Find(RacerTemplates::kNpcPath)) RegisterRacerTemplates(engine);
  const engine::Prefab& player = *engine.Prefabs().Find(RacerTemplates::kPlayerPath);
  const engine::Prefab& npc = *engine.Prefabs().Find(RacerTemplates::kNpcPath);
  const int playerSlot = std::min(3, racers - 1);
  for (int i = 0; i < racers; ++i) {
    const int column = i % kRowLength;
    const int row = i / kRowLength;
    const glm::vec3 at{(static_cast<float>(column) - (kRowLength - 1) * 0.5f) * kSpacing, 0.0f,
                       -kSpacing * static_cast<float>(row + 1)};
    // The player starts in the middle of the front row.
    engine.Instantiate(i == playerSlot ? player : npc, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace

void BuildRaceScene(engine::Engine& engine) { BuildRaceSceneWithRacers(engine, kRaceSceneRacers); }

void BuildRaceSceneWithRacers(engine::Engine& engine, int racers) {
  racers = std::max(racers, 1);
  auto& race = engine.CreateGameObject("GameplayController").AddComponent<GameplayController>();
  race.runsRace = true;
  race.FinishRank = 0;  // the scene pays no place bonus: the level's gems only
  race.flagSprites = {"Flags/Red", "Flags/Blue", "Flags/Green", "Flags/Yellow", "Flags/Purple"};
  race.AWPSound = &RaceSounds::Register(engine);
  BuildCourse(engine, race);
  BuildDoll(engine, race);
  BuildGunsAndDrones(engine, race);
  BuildCamera(engine, race);
  BuildRaceUI(engine, race);
  SpawnRacers(engine, racers);
}
