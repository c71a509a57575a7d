#include "content/DollModel.h"

#include <algorithm>

#include "content/CharacterMeshBuilder.h"
#include "content/CharacterShapes_Parts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "src/race/GameplayController.h"

using namespace character_parts;

namespace {

constexpr glm::vec4 kDollSkin{1.0f, 0.84f, 0.72f, 1.0f};
constexpr glm::vec4 kHair{0.25f, 0.14f, 0.07f, 1.0f};  // chestnut, apart from her black eyes
constexpr glm::vec4 kCheek{1.0f, 0.55f, 0.55f, 1.0f};
constexpr glm::vec4 kLips{0.85f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kShirt{0.98f, 0.96f, 0.88f, 1.0f};
constexpr glm::vec4 kTie{0.9f, 0.75f, 0.2f, 1.0f};

// How finely she is built. She stands some 100 pixels tall from the start line and a few hundred
// at the finish, so the near build gives her largest balls sixteen sides; beyond kFarDistance, and
// in the sun's shadow maps, she wears a build of two thirds the sides.
struct Build {
  bool far = false;
  // Segments round a part that has `near` of them in the near build; multiples of four keep her
  // outline's extremes on the part's own.
  int Around(int near) const { return far ? std::max(6, (near * 2 / 3 + 2) / 4 * 4) : near; }
  engine::Mesh Ball(int near) const {
    const int around = Around(near);
    return engine::MeshLibrary::Sphere(0.5f, around, around / 2 + (around >= 12 ? 2 : 0));
  }
  engine::Mesh Tube(int near) const { return engine::MeshLibrary::Cylinder(0.5f, 1.0f, Around(near)); }
};

// How far (metres) from the camera she is drawn with her far build: from the start line, 290 m
// off, she is the hundred pixels the far build shows as well.
constexpr float kFarDistance = 150.0f;

// The dress: a flared skirt and the pinafore's bodice with puffed shoulders. White, so the
// race's material alone gives its colour.
engine::Mesh Dress(const Build& d) {
  CharacterMeshBuilder b("DollDress");
  const glm::vec4 white(1.0f), fold(0.86f, 0.86f, 0.86f, 1.0f);
  b.Add(engine::MeshLibrary::Cone(0.5f, 1.0f, d.Around(24)), {0.0f, 4.55f, 0.0f}, white, {5.4f, 3.9f, 4.6f});
  b.Add(d.Tube(24), {0.0f, 3.0f, 0.0f}, fold, {5.3f, 0.55f, 4.5f});
  b.Add(d.Ball(16), {0.0f, 7.0f, 0.0f}, white, {2.6f, 2.9f, 2.0f});
  b.AddPair(d.Ball(8), {1.35f, 7.75f, 0.0f}, fold, {1.2f, 1.0f, 1.1f});
  return std::move(b).Build();
}

// What the dress does not cover: legs, socks, shoes, arms, the blouse's collar and a bow.
engine::Mesh Limbs(const Build& d) {
  CharacterMeshBuilder b("DollLimbs");
  const engine::Mesh limb = engine::MeshLibrary::Capsule(0.5f, 2.0f, d.Around(12), 2);
  b.AddPair(limb, {0.65f, 2.0f, 0.0f}, kDollSkin, {0.62f, 1.2f, 0.62f});  // legs
  b.AddPair(d.Tube(12), {0.65f, 0.85f, 0.0f}, kShirt, {0.7f, 0.9f, 0.7f});
  b.AddPair(d.Ball(8), {0.65f, 0.22f, 0.25f}, kBlack, {0.85f, 0.5f, 1.3f});                 // shoes
  b.AddPair(limb, {1.75f, 6.3f, 0.0f}, kDollSkin, {0.5f, 1.35f, 0.5f}, {0.0f, 0.0f, 9.0f});  // arms
  b.AddPair(d.Ball(8), {1.98f, 4.95f, 0.0f}, kDollSkin, glm::vec3(0.62f));                 // hands
  b.Add(d.Tube(16), {0.0f, 8.45f, 0.0f}, kShirt, {1.7f, 0.35f, 1.4f});
  b.AddPair(d.Ball(8), {0.32f, 8.2f, 0.72f}, kTie, {0.5f, 0.3f, 0.18f}, {0.0f, 0.0f, 15.0f});
  b.Add(d.Tube(12), {0.0f, 8.8f, 0.0f}, kDollSkin, {0.8f, 0.6f, 0.8f});  // neck
  return std::move(b).Build();
}

// The head, centred on its turning point, face towards +z: the face, the bob and its bunches,
// the eyes with their shine, brows, cheeks and a small mouth.
engine::Mesh Head(const Build& d) {
  CharacterMeshBuilder b("DollHead");
  b.Add(d.Ball(16), {0.0f, 0.0f, 0.0f}, kDollSkin, {2.7f, 2.8f, 2.6f});
  // Hair: a bob over the crown and the back of the head, swept off the face so that from the
  // front the racers see her face alone, and two bunches behind her ears.
  b.Add(d.Ball(16), {0.0f, 0.1f, -0.6f}, kHair, {2.9f, 2.95f, 2.7f});
  b.AddPair(d.Ball(12), {1.0f, -0.2f, -1.45f}, kHair, {0.85f, 1.45f, 0.85f}, {20.0f, 0.0f, -18.0f});
  b.AddPair(d.Ball(8), {0.95f, 0.5f, -1.15f}, kLips, glm::vec3(0.35f));  // hair ties
  // Face.
  b.AddPair(d.Ball(12), {0.5f, 0.1f, 1.18f}, kBlack, {0.42f, 0.55f, 0.2f});
  b.AddPair(d.Ball(8), {0.57f, 0.22f, 1.26f}, kWhite, {0.12f, 0.14f, 0.06f});
  b.AddPair(Cube(), {0.5f, 0.58f, 1.18f}, kBlack, {0.46f, 0.07f, 0.08f}, {0.0f, 0.0f, 8.0f});
  b.AddPair(d.Ball(8), {0.82f, -0.35f, 1.05f}, kCheek, {0.45f, 0.28f, 0.14f});
  b.Add(d.Ball(8), {0.0f, -0.62f, 1.2f}, kLips, {0.4f, 0.14f, 0.12f});
  return std::move(b).Build();
}

// One part of her, in its near build, its far build in its place beyond kFarDistance and casting
// her shadow.
engine::GameObject& Part(engine::Engine& engine, engine::Transform& parent, const char* name,
                         engine::Mesh (*build)(const Build&), std::shared_ptr<engine::Material> material,
                         const glm::vec3& at) {
  engine::GameObject& part = engine.CreateChild(parent, name);
  part.transform().SetLocalPosition(at);
  engine::MeshLibrary& library = engine::MeshLibrary::Of(engine);
  auto& renderer = part.AddComponent<engine::MeshRenderer>(
      library.Register(std::string("Doll/") + name, build(Build{})), std::move(material));
  renderer.farMesh = library.Register(std::string("Doll/") + name + "/Far", build(Build{true}));
  renderer.farDistance = kFarDistance;
  renderer.shadowMesh = renderer.farMesh;
  return part;
}

}  // namespace

void DollModel::Build(engine::Engine& engine, engine::Transform& root, float feet, GameplayController& race) {
  race.Green = engine::Material::Create("DollGreen", {0.3f, 0.8f, 0.35f, 1.0f});
  race.Red = engine::Material::Create("DollRed", {0.9f, 0.2f, 0.2f, 1.0f});
  // The model is built at a girl's proportions in its own units; the giant is that, scaled up
  // from her soles. Her head turns inside the scaled figure, so its angles are the race's own.
  engine::GameObject& giant = engine.CreateChild(root, "DollFigure");
  giant.transform().SetLocalPosition({0.0f, feet, 0.0f});
  giant.transform().SetLocalScale(glm::vec3(kScale));
  engine::GameObject& body = Part(engine, giant.transform(), "Boss", Dress, race.Green, glm::vec3(0.0f));
  race.Boss = body.GetComponent<engine::MeshRenderer>();
  Part(engine, giant.transform(), "Limbs", Limbs, engine::Material::Create("DollLimbs"), glm::vec3(0.0f));
  engine::GameObject& head = engine.CreateChild(giant.transform(), "DollHead");
  head.transform().SetLocalPosition({0.0f, kHeadHeight / kScale, 0.0f});
  Part(engine, head.transform(), "Face", Head, engine::Material::Create("DollFace"), glm::vec3(0.0f));
  race.DollHead = &head.transform();
}
