#include "content/CourseScenery.h"

#include <cmath>
#include <string>

#include "content/CharacterMeshBuilder.h"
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
// whole course's scenery to a few thousand corners.
const engine::Mesh& PropBall() {
  static const engine::Mesh mesh = engine::MeshLibrary::Sphere(0.5f, 10, 6);
  return mesh;
}
const engine::Mesh& PropTube() {
  static const engine::Mesh mesh = engine::MeshLibrary::Cylinder(0.5f, 1.0f, 10);
  return mesh;
}
const engine::Mesh& PropSpike() {
  static const engine::Mesh mesh = engine::MeshLibrary::Cone(0.5f, 1.0f, 10);
  return mesh;
}

constexpr float kPropSpacing = 9.0f;  // metres between props along a wall
constexpr float kLampHeight = 4.2f;

// A lamp post; its bulb is placed by the caller, as a race light.
void LampPost(CharacterMeshBuilder& b, const glm::vec3& at, float side) {
  b.Add(PropTube(), at + glm::vec3(0.0f, 0.15f, 0.0f), kPole, {0.5f, 0.3f, 0.5f});
  b.Add(PropTube(), at + glm::vec3(0.0f, kLampHeight * 0.5f, 0.0f), kPole, {0.14f, kLampHeight, 0.14f});
  b.Add(PropTube(), at + glm::vec3(-side * 0.35f, kLampHeight, 0.0f), kPole, {0.1f, 0.8f, 0.1f}, {0.0f, 0.0f, 90.0f});
  b.Add(PropSpike(), at + glm::vec3(-side * 0.7f, kLampHeight + 0.02f, 0.0f), kPole, {0.5f, 0.25f, 0.5f});
}

void PottedBush(CharacterMeshBuilder& b, const glm::vec3& at) {
  b.Add(PropTube(), at + glm::vec3(0.0f, 0.35f, 0.0f), kPot, {1.0f, 0.7f, 1.0f});
  b.Add(PropTube(), at + glm::vec3(0.0f, 0.72f, 0.0f), kPot * 0.85f + glm::vec4(0, 0, 0, 0.15f), {1.1f, 0.1f, 1.1f});
  b.Add(PropBall(), at + glm::vec3(0.0f, 1.25f, 0.0f), kLeaf, {1.3f, 1.1f, 1.3f});
  b.Add(PropBall(), at + glm::vec3(0.25f, 1.6f, 0.1f), kLeafLight, glm::vec3(0.8f));
  b.Add(PropBall(), at + glm::vec3(-0.3f, 1.5f, -0.15f), kLeaf, glm::vec3(0.75f));
}

void CratesAndBarrel(CharacterMeshBuilder& b, const glm::vec3& at, float side) {
  b.Add(Cube(), at + glm::vec3(0.0f, 0.5f, 0.0f), kWood, glm::vec3(1.0f), {0.0f, 8.0f, 0.0f});
  b.Add(Cube(), at + glm::vec3(0.0f, 0.5f, 0.0f), kWoodDark, {1.03f, 0.12f, 1.03f}, {0.0f, 8.0f, 0.0f});
  b.Add(Cube(), at + glm::vec3(0.05f, 1.35f, 0.1f), kWood, glm::vec3(0.7f), {0.0f, -14.0f, 0.0f});
  b.Add(PropTube(), at + glm::vec3(-side * 0.2f, 0.55f, 1.1f), kBarrel, {0.8f, 1.1f, 0.8f});
  b.Add(PropTube(), at + glm::vec3(-side * 0.2f, 0.8f, 1.1f), kBarrel * 0.7f + glm::vec4(0, 0, 0, 0.3f),
        {0.84f, 0.08f, 0.84f});
}

void PennantPole(CharacterMeshBuilder& b, const glm::vec3& at, float side, int colour) {
  b.Add(PropTube(), at + glm::vec3(0.0f, 2.75f, 0.0f), kPole, {0.1f, 5.5f, 0.1f});
  b.Add(PropBall(), at + glm::vec3(0.0f, 5.55f, 0.0f), kPennants[1], glm::vec3(0.2f));
  // A triangular pennant pointing out over the course.
  b.Add(PropSpike(), at + glm::vec3(-side * 0.65f, 4.9f, 0.0f), kPennants[colour % 4], {0.9f, 1.3f, 0.06f},
        {0.0f, 0.0f, side * 90.0f});
}

// The doll's round stage: two tiers with a red rim, and steps down towards the racers.
void Stage(CharacterMeshBuilder& b, const CourseScenery::Layout& l) {
  const float h = l.stageHeight;
  b.Add(PropTube(), {0.0f, h * 0.3f, l.dollZ}, kStageEdge, {15.0f, h * 0.6f, 15.0f});
  b.Add(PropTube(), {0.0f, h * 0.8f, l.dollZ}, kStage, {12.5f, h * 0.4f, 12.5f});
  b.Add(PropTube(), {0.0f, h * 1.0f, l.dollZ}, kStageEdge, {12.6f, 0.05f, 12.6f});
  for (int step = 0; step < 2; ++step)
    b.Add(Cube(), {0.0f, h * 0.15f * static_cast<float>(step + 1), l.dollZ - 7.8f + 0.6f * static_cast<float>(step)},
          kStage, {4.0f, h * 0.3f * static_cast<float>(step + 1), 0.7f});
}

// A guard tower under each gun, its guard standing beside the gun and watching the course.
void GuardTower(CharacterMeshBuilder& b, const glm::vec3& gun) {
  const float side = gun.x < 0.0f ? -1.0f : 1.0f;
  const float deck = gun.y - 1.1f;
  const glm::vec3 foot{gun.x + side * 0.6f, 0.0f, gun.z};
  b.Add(Cube(), foot + glm::vec3(0.0f, deck * 0.5f, 0.0f), kTower, {2.2f, deck, 2.2f});
  b.Add(Cube(), foot + glm::vec3(0.0f, deck + 0.1f, 0.0f), kStageEdge, {3.0f, 0.2f, 3.0f});
  for (float x : {-1.35f, 1.35f})
    b.Add(Cube(), foot + glm::vec3(x, deck + 0.55f, 0.0f), kTower, {0.12f, 0.7f, 3.0f});
  // The guard: the pink-suited racer's shape, larger than life, facing the racers (-z).
  CharacterMeshBuilder guard("Guard");
  CharacterShapes::Guard(guard);
  const engine::Mesh shape = std::move(guard).Build();
  b.Add(shape, foot + glm::vec3(side * 0.55f, deck + 0.2f, 0.4f), glm::vec4(1.0f), glm::vec3(1.25f),
        {0.0f, 180.0f, 0.0f});
}

}  // namespace

void CourseScenery::Build(engine::Engine& engine, const Layout& layout, GameplayController& race) {
  CharacterMeshBuilder b("Scenery");
  auto& meshes = engine::MeshLibrary::Of(engine);
  auto redBulb = engine::Material::Create("LampRed", {1.0f, 0.15f, 0.12f, 1.0f});
  auto greenBulb = engine::Material::Create("LampGreen", {0.15f, 1.0f, 0.3f, 1.0f});
  redBulb->lit = greenBulb->lit = false;  // they glow
  const auto bulb = meshes.Get("Sphere");

  int n = 0;
  for (float z = -layout.behindStart + 6.0f; z < layout.dollZ - 14.0f; z += kPropSpacing, ++n)
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 at{side * (layout.width * 0.5f - 0.8f), 0.0f, z};
      switch ((n + (side > 0.0f ? 2 : 0)) % 4) {
        case 0: {
          LampPost(b, at, side);
          const glm::vec3 light = at + glm::vec3(-side * 0.7f, kLampHeight - 0.25f, 0.0f);
          for (bool red : {true, false}) {
            engine::GameObject& lamp = engine.CreateGameObject(red ? "RedLight" : "GreenLight");
            lamp.transform().SetPosition(light);
            lamp.transform().SetLocalScale(glm::vec3(0.45f));
            lamp.AddComponent<engine::MeshRenderer>(bulb, red ? redBulb : greenBulb);
            lamp.AddComponent<LightPulse>();
            (red ? race.RedLights : race.GreenLights).emplace_back(&lamp);
          }
          break;
        }
        case 1: PottedBush(b, at); break;
        case 2: CratesAndBarrel(b, at, side); break;
        default: PennantPole(b, at, side, n); break;
      }
    }
  Stage(b, layout);
  GuardTower(b, layout.gunLeft);
  GuardTower(b, layout.gunRight);

  engine::GameObject& scenery = engine.CreateGameObject("Scenery");
  scenery.AddComponent<engine::MeshRenderer>(meshes.Register("Course/Scenery", std::move(b).Build()),
                                             engine::Material::Create("Scenery"));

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
    arch.Add(PropTube(), {side * (width * 0.5f - 0.6f), 2.9f, 0.0f}, kStageEdge, {0.5f, 5.8f, 0.5f});
    arch.Add(PropBall(), {side * (width * 0.5f - 0.6f), 5.9f, 0.0f}, kPennants[1], glm::vec3(0.7f));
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
