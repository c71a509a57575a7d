/*
 * Turns a roster index into a character's shared meshes and into a model object that wears them. A
 * shared mesh is built on first request and kept in the engine's mesh library under a text key, so
 * models of one character use the same one. Build dresses its model at once, while BuildHidden
 * leaves the renderer without a mesh until the model is first enabled. An index outside the roster
 * gives an empty name, null shared meshes and a model without a mesh.
 */
#include "content/CharacterModels.h"

#include <algorithm>
#include <array>

#include "content/CharacterShapes.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "src/racers/Outline.h"

namespace {
using Builder = void (*)(CharacterMeshBuilder&);

struct Entry {
  const char* name;
  Builder build;
};

// The position in this table is the roster index. The names also form the mesh keys, so two equal
// names would share one mesh. With fewer entries than kCount the rest would hold null pointers,
// which InRoster would still let through.
constexpr std::array<Entry, CharacterModels::kCount> kRoster{{
    {"Runner", CharacterShapes::Runner},
    {"Guard", CharacterShapes::Guard},
    {"Robot", CharacterShapes::Robot},
    {"Penguin", CharacterShapes::Penguin},
    {"Astronaut", CharacterShapes::Astronaut},
    {"Knight", CharacterShapes::Knight},
    {"Wizard", CharacterShapes::Wizard},
    {"Cat", CharacterShapes::Cat},
    {"Chef", CharacterShapes::Chef},
    {"Pumpkin", CharacterShapes::Pumpkin},
    {"Snowman", CharacterShapes::Snowman},
    {"Ninja", CharacterShapes::Ninja},
    {"Duck", CharacterShapes::Duck},
    {"Alien", CharacterShapes::Alien},
}};

bool InRoster(int index) { return index >= 0 && index < CharacterModels::kCount; }

// The shared mesh's name: the near build under the character's own, the others beside it.
std::string MeshKey(int index, CharacterDetail detail) {
  // The index must already be checked, as the table is read here without a test. Index 0 gives
  // "Characters/Runner", or "Characters/Runner/Far" for the far build.
  const std::string key = std::string("Characters/") + kRoster[static_cast<size_t>(index)].name;
  return detail == CharacterDetail::Far ? key + "/Far" : detail == CharacterDetail::CloseUp ? key + "/CloseUp" : key;
}

// The renderer's meshes for this character at this detail: the build, its stand-in in the
// sun's shadow and, outside close-ups, the far build.
void Dress(engine::Engine& engine, engine::MeshRenderer& renderer, int index, CharacterDetail detail) {
  renderer.mesh = CharacterModels::Mesh(engine, index, detail);
  renderer.shadowMesh = CharacterModels::ShadowMesh(engine, index);
  if (detail != CharacterDetail::CloseUp) {
    renderer.farMesh = CharacterModels::FarMesh(engine, index);
    renderer.farDistance = CharacterModels::kFarDistance;
  }
}

// Dresses a hidden model's renderer the first time the model is shown.
class DressOnFirstShow : public engine::Component {
public:
  DressOnFirstShow(int index, CharacterDetail detail) : index_(index), detail_(detail) {}
  void OnEnable() override {
    if (dressed_) return;
    // Set before the lookup and never cleared, so showing the model again does not dress it twice.
    // The renderer must exist by the first enable, or the model would stay without a mesh.
    dressed_ = true;
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) Dress(GetEngine(), *renderer, index_, detail_);
  }

private:
  int index_;
  CharacterDetail detail_;
  bool dressed_ = false;
};

// The model's renderer, not yet dressed, and its outline (red, width 0).
engine::MeshRenderer& AddLook(engine::GameObject& model, std::shared_ptr<engine::Material> material) {
  auto& renderer = model.AddComponent<engine::MeshRenderer>(nullptr, std::move(material));
  auto& outline = model.AddComponent<Outline>();
  outline.SetOutlineColor({0.9f, 0.05f, 0.05f, 1.0f});
  outline.SetOutlineWidth(0.0f);
  return renderer;
}

engine::GameObject& NewModel(engine::Engine& engine, engine::Transform& parent, int index) {
  return engine.CreateChild(parent, InRoster(index) ? CharacterModels::Name(index) : "Character");
}
}  // namespace

std::string CharacterModels::Name(int index) {
  return InRoster(index) ? kRoster[static_cast<size_t>(index)].name : std::string();
}


engine::Mesh CharacterModels::BuildMesh(int index, CharacterDetail detail) {
  if (!InRoster(index)) return engine::Mesh{};
  CharacterMeshBuilder builder(MeshKey(index, detail), detail);
  kRoster[static_cast<size_t>(index)].build(builder);
  // Build moves the mesh out of the builder and can only be called on an rvalue, hence the
  // std::move.
  return std::move(builder).Build();
}

std::shared_ptr<const engine::Mesh> CharacterModels::Mesh(engine::Engine& engine, int index, CharacterDetail detail) {
  if (!InRoster(index)) return nullptr;
  engine::MeshLibrary& library = engine::MeshLibrary::Of(engine);
  const std::string key = MeshKey(index, detail);
  if (auto mesh = library.Get(key)) return mesh;
  return library.Register(key, BuildMesh(index, detail));
}

std::shared_ptr<const engine::Mesh> CharacterModels::FarMesh(engine::Engine& engine, int index) {
  return Mesh(engine, index, CharacterDetail::Far);
}

std::shared_ptr<const engine::Mesh> CharacterModels::ShadowMesh(engine::Engine& engine, int index) {
  if (!InRoster(index)) return nullptr;
  engine::MeshLibrary& library = engine::MeshLibrary::Of(engine);
  const std::string key = std::string("Characters/") + kRoster[static_cast<size_t>(index)].name + "/Shadow";
  if (auto mesh = library.Get(key)) return mesh;
  // The near build gives the size, and is built here if the library does not hold it yet.
  const engine::MeshBounds bounds = Mesh(engine, index)->Bounds();
  const glm::vec3 size = bounds.size();
  // Eight sides and pointed ends: the filtered shadow's soft edge hides the rest, and a crowd of
  // them costs the shadow map little.
  const float radius = 0.38f * std::min(size.x, size.z);
  // For bounds 0.8 wide, 1.8 tall and 0.5 deep the radius is 0.38 * 0.5 = 0.19 and the height 1.8.
  // The height never falls below two radii, the room the round ends need.
  engine::Mesh capsule = engine::MeshLibrary::Capsule(radius, std::max(size.y, 2.0f * radius), 8, 1);
  // Moves the capsule to the middle of the character's bounds, before the mesh is registered and
  // shared as const.
  for (auto& v : capsule.vertices()) v.position += bounds.center();
  return library.Register(key, std::move(capsule));
}

engine::GameObject& CharacterModels::Build(engine::Engine& engine, engine::Transform& parent, int index,
                                           std::shared_ptr<engine::Material> material, CharacterDetail detail) {
  engine::GameObject& model = NewModel(engine, parent, index);
  Dress(engine, AddLook(model, std::move(material)), index, detail);
  return model;
}

engine::GameObject& CharacterModels::BuildHidden(engine::Engine& engine, engine::Transform& parent, int index,
                                                 std::shared_ptr<engine::Material> material, CharacterDetail detail) {
  engine::GameObject& model = NewModel(engine, parent, index);
  // Hidden before DressOnFirstShow is added: an enable before AddLook has run would find no
  // renderer and use up the one chance to dress.
  model.SetActive(false);
  model.AddComponent<DressOnFirstShow>(index, detail);
  AddLook(model, std::move(material));
  return model;
}

std::shared_ptr<engine::Material> CharacterModels::UnlockMaterial() {
  return engine::Material::Create("CharacterUnlock", glm::vec4(1.0f));
}

std::shared_ptr<engine::Material> CharacterModels::LockMaterial() {
  return engine::Material::Create("CharacterLock", {0.6f, 0.65f, 0.8f, 0.55f});
}
