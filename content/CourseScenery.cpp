#include "content/CourseScenery.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/CharacterMeshBuilder.h"
#include "content/CharacterModels.h"
#include "content/CharacterShapes.h"
#include "content/CharacterShapes_Parts.h"
#include "content/CourseTextures.h"
#include "content/LightPulse.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "src/race/GameplayController.h"

using namespace character_parts;

namespace {

constexpr glm::vec4 kPole{0.22f, 0.24f, 0.3f, 1.0f};
constexpr glm::vec4 kWood{0.62f, 0.42f, 0.24f, 1.0f};
constexpr glm::vec4 kWoodDark{0.45f, 0.3f, 0.17f, 1.0f};
// The props keep clear of the race's signal colours (the lights' red and green, the clock's
// yellow, the board's slate), so nothing along the course reads as a light.
constexpr glm::vec4 kLeaf{0.16f, 0.4f, 0.34f, 1.0f};
constexpr glm::vec4 kLeafLight{0.24f, 0.5f, 0.42f, 1.0f};
constexpr glm::vec4 kPot{0.8f, 0.42f, 0.28f, 1.0f};
constexpr glm::vec4 kBarrel{0.2f, 0.45f, 0.75f, 1.0f};
constexpr glm::vec4 kStage{0.95f, 0.85f, 0.55f, 1.0f};
constexpr glm::vec4 kStageEdge{0.42f, 0.3f, 0.62f, 1.0f};
constexpr glm::vec4 kTower{0.62f, 0.55f, 0.5f, 1.0f};
constexpr glm::vec4 kPennants[] = {{1.0f, 0.55f, 0.75f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f},
                                   {0.3f, 0.7f, 0.95f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}};

// The props are small beside the racers and many: coarser shapes than the characters' keep the
// whole course's scenery to a few thousand corners. Seen from farther than kPropFarDistance, a
// prop is a handful of pixels and its far build (fewer sides, the small parts left out) draws the
// same; the far build also throws its shadow.
struct PropShapes {
  const engine::Mesh& ball;
  const engine::Mesh& tube;
  const engine::Mesh& spike;
  bool far;
};
const PropShapes& NearShapes() {
  static const engine::Mesh ball = engine::MeshLibrary::Sphere(0.5f, 10, 6);
  static const engine::Mesh tube = engine::MeshLibrary::Cylinder(0.5f, 1.0f, 10);
  static const engine::Mesh spike = engine::MeshLibrary::Cone(0.5f, 1.0f, 10);
  static const PropShapes shapes{ball, tube, spike, false};
  return shapes;
}
const PropShapes& FarShapes() {
  static const engine::Mesh ball = engine::MeshLibrary::Sphere(0.5f, 6, 4);
  static const engine::Mesh tube = engine::MeshLibrary::Cylinder(0.5f, 1.0f, 5);
  static const engine::Mesh spike = engine::MeshLibrary::Cone(0.5f, 1.0f, 4);
  static const PropShapes shapes{ball, tube, spike, true};
  return shapes;
}
constexpr float kPropFarDistance = 30.0f;

constexpr float kPropSpacing = 9.0f;  // metres between props along a wall
constexpr float kLampHeight = 4.2f;

// A lamp post; its bulb is placed by the caller, as a race light.
void LampPost(CharacterMeshBuilder& b, const PropShapes& s, float side) {
  const glm::vec3 at(0.0f);
  b.Add(s.tube, at + glm::vec3(0.0f, 0.15f, 0.0f), kPole, {0.5f, 0.3f, 0.5f});
  b.Add(s.tube, at + glm::vec3(0.0f, kLampHeight * 0.5f, 0.0f), kPole, {0.14f, kLampHeight, 0.14f});
  b.Add(s.tube, at + glm::vec3(-side * 0.35f, kLampHeight, 0.0f), kPole, {0.1f, 0.8f, 0.1f}, {0.0f, 0.0f, 90.0f});
  b.Add(s.spike, at + glm::vec3(-side * 0.7f, kLampHeight + 0.02f, 0.0f), kPole, {0.5f, 0.25f, 0.5f});
}

void PottedBush(CharacterMeshBuilder& b, const PropShapes& s, float) {
  const glm::vec3 at(0.0f);
  b.Add(s.tube, at + glm::vec3(0.0f, 0.35f, 0.0f), kPot, {1.0f, 0.7f, 1.0f});
  if (s.far) {
    // One ball round the three, a little larger.
    b.Add(s.ball, at + glm::vec3(0.0f, 1.35f, 0.0f), kLeaf, {1.4f, 1.3f, 1.4f});
    return;
  }
  b.Add(s.tube, at + glm::vec3(0.0f, 0.72f, 0.0f), kPot * 0.85f + glm::vec4(0, 0, 0, 0.15f), {1.1f, 0.1f, 1.1f});
  b.Add(s.ball, at + glm::vec3(0.0f, 1.25f, 0.0f), kLeaf, {1.3f, 1.1f, 1.3f});
  b.Add(s.ball, at + glm::vec3(0.25f, 1.6f, 0.1f), kLeafLight, glm::vec3(0.8f));
  b.Add(s.ball, at + glm::vec3(-0.3f, 1.5f, -0.15f), kLeaf, glm::vec3(0.75f));
}

void CratesAndBarrel(CharacterMeshBuilder& b, const PropShapes& s, float side) {
  const glm::vec3 at(0.0f);
  b.Add(Cube(), at + glm::vec3(0.0f, 0.5f, 0.0f), kWood, glm::vec3(1.0f), {0.0f, 8.0f, 0.0f});
  if (!s.far) b.Add(Cube(), at + glm::vec3(0.0f, 0.5f, 0.0f), kWoodDark, {1.03f, 0.12f, 1.03f}, {0.0f, 8.0f, 0.0f});
  b.Add(Cube(), at + glm::vec3(0.05f, 1.35f, 0.1f), kWood, glm::vec3(0.7f), {0.0f, -14.0f, 0.0f});
  b.Add(s.tube, at + glm::vec3(-side * 0.2f, 0.55f, 1.1f), kBarrel, {0.8f, 1.1f, 0.8f});
  if (!s.far)
    b.Add(s.tube, at + glm::vec3(-side * 0.2f, 0.8f, 1.1f), kBarrel * 0.7f + glm::vec4(0, 0, 0, 0.3f),
          {0.84f, 0.08f, 0.84f});
}

void PennantPole(CharacterMeshBuilder& b, const PropShapes& s, float side, int colour) {
  const glm::vec3 at(0.0f);
  b.Add(s.tube, at + glm::vec3(0.0f, 2.75f, 0.0f), kPole, {0.1f, 5.5f, 0.1f});
  if (!s.far) b.Add(s.ball, at + glm::vec3(0.0f, 5.55f, 0.0f), kPennants[1], glm::vec3(0.2f));
  // A triangular pennant pointing out over the course.
  b.Add(s.spike, at + glm::vec3(-side * 0.65f, 4.9f, 0.0f), kPennants[colour % 4], {0.9f, 1.3f, 0.06f},
        {0.0f, 0.0f, side * 90.0f});
}

// One prop along a wall; its near and far builds are shared by every prop of its name.
void PlaceProp(engine::Engine& engine, const std::string& name, const glm::vec3& at,
               const std::function<void(CharacterMeshBuilder&, const PropShapes&)>& build,
               const std::shared_ptr<engine::Material>& look) {
  auto& meshes = engine::MeshLibrary::Of(engine);
  const std::string key = "Course/Props/" + name;
  auto near = meshes.Get(key);
  auto far = meshes.Get(key + "/Far");
  if (!near || !far) {
    CharacterMeshBuilder nearBuild(name), farBuild(name + "/Far");
    build(nearBuild, NearShapes());
    build(farBuild, FarShapes());
    near = meshes.Register(key, std::move(nearBuild).Build());
    far = meshes.Register(key + "/Far", std::move(farBuild).Build());
  }
  engine::GameObject& prop = engine.CreateGameObject(name);
  prop.transform().SetPosition(at);
  auto& renderer = prop.AddComponent<engine::MeshRenderer>(near, look);
  renderer.farMesh = far;
  renderer.farDistance = kPropFarDistance;
  renderer.shadowMesh = far;
}

// The doll's round stage: two tiers with a red rim, and steps down towards the racers.
// Built round the stage's centre on the ground.
void Stage(CharacterMeshBuilder& b, const CourseScenery::Layout& l) {
  const float h = l.stageHeight;
  const engine::Mesh& tube = NearShapes().tube;
  b.Add(tube, {0.0f, h * 0.3f, 0.0f}, kStageEdge, {15.0f, h * 0.6f, 15.0f});
  b.Add(tube, {0.0f, h * 0.8f, 0.0f}, kStage, {12.5f, h * 0.4f, 12.5f});
  b.Add(tube, {0.0f, h * 1.0f, 0.0f}, kStageEdge, {12.6f, 0.05f, 12.6f});
  for (int step = 0; step < 2; ++step)
    b.Add(Cube(), {0.0f, h * 0.15f * static_cast<float>(step + 1), -7.8f + 0.6f * static_cast<float>(step)}, kStage,
          {4.0f, h * 0.3f * static_cast<float>(step + 1), 0.7f});
}

// A guard tower under each gun (built round the stage's centre, as the stage is), its guard
// standing beside the gun and watching the course.
void GuardTower(CharacterMeshBuilder& b, const glm::vec3& gun, float stageZ) {
  const float side = gun.x < 0.0f ? -1.0f : 1.0f;
  const float deck = gun.y - 1.1f;
  const glm::vec3 foot{gun.x + side * 0.6f, 0.0f, gun.z - stageZ};
  b.Add(Cube(), foot + glm::vec3(0.0f, deck * 0.5f, 0.0f), kTower, {2.2f, deck, 2.2f});
  b.Add(Cube(), foot + glm::vec3(0.0f, deck + 0.1f, 0.0f), kStageEdge, {3.0f, 0.2f, 3.0f});
  for (float x : {-1.35f, 1.35f})
    b.Add(Cube(), foot + glm::vec3(x, deck + 0.55f, 0.0f), kTower, {0.12f, 0.7f, 3.0f});
}

// The guard on a tower seen from far down the course, a few dozen pixels tall: the pink suit,
// the hood and the black mask, nothing finer.
engine::Mesh DistantGuard() {
  const glm::vec4 pink{0.93f, 0.27f, 0.5f, 1.0f}, black{0.07f, 0.07f, 0.08f, 1.0f};
  const PropShapes& s = FarShapes();
  CharacterMeshBuilder b("TowerGuard/Far");
  for (float x : {-0.13f, 0.13f}) {
    b.Add(Cube(), {x, 0.38f, 0.0f}, pink, {0.2f, 0.76f, 0.24f});
    b.Add(Cube(), {x * 2.7f, 1.08f, 0.0f}, pink, {0.14f, 0.62f, 0.16f}, {0.0f, 0.0f, x > 0.0f ? -8.0f : 8.0f});
  }
  b.Add(Cube(), {0.0f, 1.04f, 0.0f}, pink, {0.64f, 0.66f, 0.38f});
  b.Add(Cube(), {0.0f, 0.8f, 0.0f}, black, {0.66f, 0.07f, 0.4f});
  b.Add(s.ball, {0.0f, 1.62f, -0.04f}, pink, {0.47f, 0.48f, 0.45f});
  b.Add(s.ball, {0.0f, 1.62f, 0.04f}, black, {0.38f, 0.4f, 0.38f});
  return std::move(b).Build();
}

// The guard on a tower: the pink-suited racer's figure, larger than life, facing the racers (-z).
// It stands high and far from the racers: the crowd's far build is fine enough within
// kTowerGuardFarDistance, and beyond it the distant figure.
constexpr float kTowerGuardFarDistance = 60.0f;
void TowerGuard(engine::Engine& engine, const glm::vec3& gun, const std::shared_ptr<engine::Material>& look) {
  const float side = gun.x < 0.0f ? -1.0f : 1.0f;
  const float deck = gun.y - 1.1f;
  const glm::vec3 foot{gun.x + side * 0.6f, 0.0f, gun.z};
  int guard = 0;
  while (guard < CharacterModels::kCount && CharacterModels::Name(guard) != "Guard") ++guard;
  auto& meshes = engine::MeshLibrary::Of(engine);
  auto distant = meshes.Get("Course/TowerGuard/Far");
  if (!distant) distant = meshes.Register("Course/TowerGuard/Far", DistantGuard());
  engine::GameObject& figure = engine.CreateGameObject("TowerGuard");
  figure.transform().SetPosition(foot + glm::vec3(side * 0.55f, deck + 0.2f, 0.4f));
  figure.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  figure.transform().SetLocalScale(glm::vec3(1.25f));
  auto& renderer = figure.AddComponent<engine::MeshRenderer>(CharacterModels::FarMesh(engine, guard), look);
  renderer.farMesh = distant;
  renderer.farDistance = kTowerGuardFarDistance;
  renderer.shadowMesh = CharacterModels::ShadowMesh(engine, guard);
}

}  // namespace

void CourseScenery::DressBulb(engine::Engine& engine, engine::MeshRenderer& bulb, float farDistance) {
  auto& meshes = engine::MeshLibrary::Of(engine);
  auto near = meshes.Get("Course/Bulb");
  if (!near) near = meshes.Register("Course/Bulb", engine::MeshLibrary::Sphere(0.5f, 14, 9));
  auto far = meshes.Get("Course/Bulb/Far");
  if (!far) far = meshes.Register("Course/Bulb/Far", engine::MeshLibrary::Sphere(0.5f, 7, 5));
  bulb.mesh = near;
  bulb.farMesh = far;
  bulb.farDistance = farDistance;
  bulb.shadowMesh = far;
}

void CourseScenery::Build(engine::Engine& engine, const Layout& layout, GameplayController& race) {
  auto& meshes = engine::MeshLibrary::Of(engine);
  auto redBulb = engine::Material::Create("LampRed", {1.0f, 0.15f, 0.12f, 1.0f});
  auto greenBulb = engine::Material::Create("LampGreen", {0.15f, 1.0f, 0.3f, 1.0f});
  redBulb->lit = greenBulb->lit = false;  // they glow
  // The props never move: every one in view goes out in one call.
  auto look = engine::Material::Create("Scenery");
  look->joinMeshes = true;

  int n = 0;
  for (float z = -layout.behindStart + 6.0f; z < layout.dollZ - 14.0f; z += kPropSpacing, ++n)
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 at{side * (layout.width * 0.5f - 0.8f), 0.0f, z};
      const std::string wall = side < 0.0f ? "Left" : "Right";
      switch ((n + (side > 0.0f ? 2 : 0)) % 4) {
        case 0: {
          PlaceProp(engine, "LampPost" + wall, at,
                    [side](CharacterMeshBuilder& b, const PropShapes& s) { LampPost(b, s, side); }, look);
          const glm::vec3 light = at + glm::vec3(-side * 0.7f, kLampHeight - 0.25f, 0.0f);
          for (bool red : {true, false}) {
            engine::GameObject& lamp = engine.CreateGameObject(red ? "RedLight" : "GreenLight");
            lamp.transform().SetPosition(light);
            lamp.transform().SetLocalScale(glm::vec3(0.45f));
            auto& bulb = lamp.AddComponent<engine::MeshRenderer>(nullptr, red ? redBulb : greenBulb);
            DressBulb(engine, bulb, kPropFarDistance);
            lamp.AddComponent<LightPulse>();
            (red ? race.RedLights : race.GreenLights).emplace_back(&lamp);
          }
          break;
        }
        case 1:
          PlaceProp(engine, "PottedBush", at, [](CharacterMeshBuilder& b, const PropShapes& s) { PottedBush(b, s, 0.0f); },
                    look);
          break;
        case 2:
          PlaceProp(engine, "Crates" + wall, at,
                    [side](CharacterMeshBuilder& b, const PropShapes& s) { CratesAndBarrel(b, s, side); }, look);
          break;
        default: {
          const int colour = n % 4;
          PlaceProp(engine, "PennantPole" + wall + std::to_string(colour), at,
                    [side, colour](CharacterMeshBuilder& b, const PropShapes& s) { PennantPole(b, s, side, colour); },
                    look);
          break;
        }
      }
    }
  // The doll's stage and the towers by it: large, seen from the whole course, a few hundred
  // triangles in all.
  CharacterMeshBuilder stage("Stage");
  Stage(stage, layout);
  GuardTower(stage, layout.gunLeft, layout.dollZ);
  GuardTower(stage, layout.gunRight, layout.dollZ);
  engine::GameObject& stand = engine.CreateGameObject("Scenery");
  stand.transform().SetPosition({0.0f, 0.0f, layout.dollZ});
  stand.AddComponent<engine::MeshRenderer>(meshes.Register("Course/Stage", std::move(stage).Build()), look);
  auto guards = engine::Material::Create("TowerGuard");
  TowerGuard(engine, layout.gunLeft, guards);
  TowerGuard(engine, layout.gunRight, guards);

  // The start line, painted just ahead of the barrier.
  engine::GameObject& start = engine.CreateGameObject("StartLine");
  start.transform().SetPosition({0.0f, 0.012f, 0.6f});
  start.transform().SetLocalScale({layout.width, 0.02f, 0.5f});
  auto startLook = engine::Material::Create("StartLine", glm::vec4(1.0f), CourseTextures::kStartLine);
  startLook->mainTextureScale = {layout.width / 4.0f, 1.0f};
  startLook->castShadows = false;
  start.AddComponent<engine::MeshRenderer>(meshes.Get("Box"), startLook);

  // The sand behind the start, trodden by the racers waiting there.
  engine::GameObject& trodden = engine.CreateGameObject("Footprints");
  trodden.transform().SetPosition({0.0f, 0.01f, -layout.behindStart * 0.5f});
  trodden.transform().SetLocalScale({layout.width / 10.0f, 1.0f, layout.behindStart / 10.0f});
  auto prints = engine::Material::Create("Footprints", glm::vec4(1.0f), CourseTextures::kFootprints);
  prints->transparent = true;
  prints->mainTextureScale = {layout.width / 6.0f, layout.behindStart / 6.0f};
  trodden.AddComponent<engine::MeshRenderer>(meshes.Get("Plane"), prints);
}

void CourseScenery::BuildFinish(engine::Engine& engine, engine::Transform& finish, float width) {
  auto& meshes = engine::MeshLibrary::Of(engine);
  // Squares of 0.3 m: the checker texture holds 8 x 8 of them.
  auto line = engine::Material::Create("FinishLine", glm::vec4(1.0f), "Checker");
  line->mainTextureScale = {width / 2.4f, 0.5f};
  line->castShadows = false;
  engine::GameObject& stripe = engine.CreateChild(finish, "FinishLine");
  stripe.transform().SetLocalPosition({0.0f, 0.012f, 0.0f});
  stripe.transform().SetLocalScale({width, 0.02f, 1.2f});
  stripe.AddComponent<engine::MeshRenderer>(meshes.Get("Box"), line);

  // An arch over the line: two posts and a checkered banner.
  CharacterMeshBuilder arch("FinishArch");
  for (float side : {-1.0f, 1.0f}) {
    arch.Add(NearShapes().tube, {side * (width * 0.5f - 0.6f), 2.9f, 0.0f}, kStageEdge, {0.5f, 5.8f, 0.5f});
    arch.Add(NearShapes().ball, {side * (width * 0.5f - 0.6f), 5.9f, 0.0f}, kPennants[1], glm::vec3(0.7f));
  }
  engine::GameObject& posts = engine.CreateChild(finish, "FinishArch");
  posts.AddComponent<engine::MeshRenderer>(meshes.Register("Course/FinishArch", std::move(arch).Build()),
                                           engine::Material::Create("FinishArch"));
  auto banner = engine::Material::Create("FinishBanner", glm::vec4(1.0f), "Checker");
  banner->mainTextureScale = {(width - 1.2f) / 2.4f, 0.5f};
  engine::GameObject& board = engine.CreateChild(finish, "FinishBanner");
  board.transform().SetLocalPosition({0.0f, 5.2f, 0.0f});
  board.transform().SetLocalScale({width - 1.2f, 1.2f, 0.15f});
  board.AddComponent<engine::MeshRenderer>(meshes.Get("Box"), banner);
}
