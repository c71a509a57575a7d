/*
 * Edits one level of a catalogue at a time, with the children of the obstacle container as the
 * working copy of its obstacles and CurrentMapData holding its other fields. Layout reads both
 * back into a record, and Apply does the reverse, rebuilding the scene from a record. SelectLevel
 * stashes the level in hand, applies the chosen one and starts a new history. Edits that end in
 * Commit append a snapshot, and Undo and Redo move cursor_ through those snapshots and apply them.
 * An obstacle's index is its position among the container's children, so it shifts when an earlier
 * one is removed.
 */
#include "app/editor/LevelEditor.h"

#include <algorithm>
#include <stdexcept>

#include "app/editor/EditorCourse.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "src/editor/MapCreaterController.h"

namespace {
const glm::vec4 kMarkerColour{1.0f, 0.0f, 1.0f, 1.0f};  // an obstacle whose template is unknown
const glm::vec4 kSelectedOutline{1.0f, 0.85f, 0.1f, 1.0f};
}  // namespace

LevelEditor::LevelEditor(EditorCourse& course) : course_(course) {}

MapCreaterController& LevelEditor::Creater() { return course_.Creater(); }

engine::Transform* LevelEditor::Container() const { return course_.Creater().ObstacleContain.Get(); }

void LevelEditor::Load() {
  try {
    // Loading comes before any reset, so a failure leaves the level in hand, its history and the
    // dirty flag as they were.
    Creater().LoadAllLevelData();
  } catch (const std::exception& e) {
    loadError_ = std::string(e.what()) + "; nothing was written";
    throw;
  }
  loadError_.clear();
  // With no level in hand, the next Stash returns early; otherwise it would write the old layout
  // over the freshly loaded entry with the same LevelID.
  Creater().CurrentMapData.reset();
  Creater().DestroyOldMap();
  selected_ = -1;
  history_.clear();
  cursor_ = 0;
  dirty_ = false;
}

std::optional<int> LevelEditor::IndexOfLevel(int levelId) const {
  const auto& levels = course_.Creater().mapDatas;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].LevelID == levelId) return static_cast<int>(i);
  return std::nullopt;
}

void LevelEditor::Stash() {
  MapCreaterController& creater = Creater();
  if (!creater.CurrentMapData) return;
  creater.mapDatas = Catalogue();
}

void LevelEditor::SelectLevel(int index) {
  MapCreaterController& creater = Creater();
  if (index < 0 || index >= static_cast<int>(creater.mapDatas.size()))
    throw std::out_of_range("no level at catalogue index " + std::to_string(index));
  // Runs while CurrentMapData and the container still hold the previous level, since Apply
  // replaces both.
  Stash();
  creater.SelectedMap = index;
  history_.clear();
  cursor_ = 0;
  Apply({creater.mapDatas[static_cast<size_t>(index)], -1});
  // The first snapshot is read back from the scene, like those Commit adds, and is the state that
  // Undo can't go behind.
  history_.push_back({Layout(), -1});
}

int LevelEditor::CreateLevel() {
  Stash();
  Creater().CreateNewLevel();
  dirty_ = true;
  return static_cast<int>(Creater().mapDatas.size()) - 1;
}

MapData LevelEditor::Layout() const {
  // Starts from the level's own fields and rebuilds only the obstacle list, in child order,
  // because the scene and not CurrentMapData holds the obstacle edits.
  MapData level = course_.Creater().CurrentMapData.value_or(MapData{});
  level.obstacleDatas.clear();
  if (auto* container = Container())
    for (const engine::Transform* child : container->children())
      level.obstacleDatas.push_back(MapCreaterController::Record(*child));
  return level;
}

std::vector<MapData> LevelEditor::Catalogue() const {
  std::vector<MapData> levels = course_.Creater().mapDatas;
  if (!course_.Creater().CurrentMapData) return levels;
  const MapData level = Layout();
  // Matches by LevelID rather than by index, so entries that share the id all receive the same
  // layout.
  for (MapData& entry : levels)
    if (entry.LevelID == level.LevelID) entry = level;
  return levels;
}

int LevelEditor::ObstacleCount() const {
  auto* container = Container();
  return container ? container->childCount() : 0;
}

// Does no range check: index must lie between 0 and ObstacleCount() - 1.
ObstacleData LevelEditor::Obstacle(int index) const {
  return MapCreaterController::Record(*Container()->GetChild(index));
}

engine::GameObject& LevelEditor::Spawn(const ObstacleData& obstacle) {
  engine::Engine& engine = course_.GetEngine();
  engine::Transform* container = Container();
  if (!container) throw std::logic_error("the course has no obstacle container");
  engine::GameObject* object = nullptr;
  // The first template whose name equals the ID is used.
  for (const engine::Prefab* prefab : course_.Templates())
    if (prefab->name == obstacle.ID) {
      object = &engine.Instantiate(*prefab, container);
      break;
    }
  if (!object) {
    // Shown where the level puts it, so the designer finds it and the checks can name it.
    object = &engine.CreateChild(*container, obstacle.ID);
    // The obstacle layer and the collider let Pick's ray hit the marker like any other obstacle.
    object->SetLayer(course_.ObstacleLayer());
    object->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    object->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Of(engine).Get("Box"),
                                               engine::Material::Create("UnknownObstacle", kMarkerColour));
  }
  engine::Transform& t = object->transform();
  t.SetLocalPosition(obstacle.Position);
  t.SetLocalScale(obstacle.LocalScale);
  t.SetRotation(engine::QuatFromEuler(obstacle.Rotation));
  return *object;
}

void LevelEditor::Apply(const State& state) {
  MapCreaterController& creater = Creater();
  creater.DestroyOldMap();
  for (const ObstacleData& obstacle : state.level.obstacleDatas) Spawn(obstacle);
  // Set before SetFinishPositionZ, which is given no value of its own here.
  creater.CurrentMapData = state.level;
  creater.SetFinishPositionZ();
  // Checked after spawning, against the new count: with 3 obstacles, 2 is kept, 3 becomes -1, and
  // -1 stays -1.
  selected_ = state.selected < ObstacleCount() ? state.selected : -1;
  Highlight();
}

int LevelEditor::AddObstacle(const ObstacleData& obstacle) {
  if (!Creater().CurrentMapData) throw std::logic_error("choose a level before adding obstacles");
  Spawn(obstacle);
  // A spawned obstacle becomes the container's last child, so its index is the count less one.
  selected_ = ObstacleCount() - 1;
  Highlight();
  Commit();
  return selected_;
}

void LevelEditor::SetObstacle(int index, const ObstacleData& obstacle) {
  if (index < 0 || index >= ObstacleCount()) throw std::out_of_range("no obstacle " + std::to_string(index));
  engine::Transform& t = *Container()->GetChild(index);
  t.SetLocalPosition(obstacle.Position);
  t.SetLocalScale(obstacle.LocalScale);
  t.SetRotation(engine::QuatFromEuler(obstacle.Rotation));
  // Marks the change without a snapshot, so a drag can call this for each movement and leave a
  // single undo step through Commit at its end.
  dirty_ = true;
}

void LevelEditor::RemoveObstacle(int index) {
  if (index < 0 || index >= ObstacleCount()) throw std::out_of_range("no obstacle " + std::to_string(index));
  engine::GameObject& object = Container()->GetChild(index)->gameObject();
  // Detached first, so that the count, the indices and the layout Commit records leave the
  // obstacle out whenever Destroy takes effect.
  object.transform().SetParent(nullptr);
  object.SetActive(false);
  course_.GetEngine().Destroy(&object);
  selected_ = -1;
  Highlight();
  Commit();
}

void LevelEditor::SetGemReward(int gems) {
  if (!Creater().CurrentMapData) return;
  Creater().CurrentMapData->GemReward = gems;
  Commit();
}

void LevelEditor::SetTimeOut(int seconds) {
  if (!Creater().CurrentMapData) return;
  Creater().CurrentMapData->TimeOut = seconds;
  Commit();
}

void LevelEditor::SetFinishPositionZ(float z) {
  if (!Creater().CurrentMapData) return;
  Creater().CurrentMapData->FinishPositionZ = z;
  Creater().SetFinishPositionZ();
  Commit();
}

int LevelEditor::Pick(const glm::vec3& origin, const glm::vec3& direction) const {
  auto* physics = course_.GetEngine().GetSystem<engine::PhysicsWorld>();
  engine::Transform* container = Container();
  if (!physics || !container) return -1;
  engine::RaycastHit hit;
  if (!physics->Raycast(origin, direction, 2000.0f, engine::LayerBit(course_.ObstacleLayer()), hit,
                        engine::QueryTriggerInteraction::Collide))
    return -1;
  // The ray may hit a nested part of an obstacle, so this climbs to the ancestor directly under
  // the container, whose sibling index is the obstacle index. A hit outside the container climbs
  // to the root and yields -1.
  for (engine::Transform* t = hit.transform(); t; t = t->parent())
    if (t->parent() == container) return t->GetSiblingIndex();
  return -1;
}

void LevelEditor::Select(int index) {
  selected_ = index >= 0 && index < ObstacleCount() ? index : -1;
  Highlight();
}

void LevelEditor::Highlight() {
  engine::Transform* container = Container();
  if (!container) return;
  // Visits all obstacles rather than just the selected one, which also clears the outline of the
  // previous selection.
  for (int i = 0; i < container->childCount(); ++i)
    for (auto* look : container->GetChild(i)->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      look->outline = i == selected_;
      look->outlineColor = kSelectedOutline;
    }
}

void LevelEditor::Commit() {
  if (!Creater().CurrentMapData) return;
  // Drops the undone states, as a new edit replaces them. With 5 snapshots and cursor_ at 2, the
  // first 3 stay, the new one becomes the fourth and cursor_ moves to 3.
  history_.resize(std::min(history_.size(), cursor_ + 1));
  history_.push_back({Layout(), selected_});
  cursor_ = history_.size() - 1;
  dirty_ = true;
}

void LevelEditor::Undo() {
  if (!CanUndo()) return;
  --cursor_;
  // Apply leaves history_ alone, so the state passed by reference stays valid and Redo can still
  // return to the later ones.
  Apply(history_[cursor_]);
  dirty_ = true;
}

void LevelEditor::Redo() {
  if (!CanRedo()) return;
  ++cursor_;
  Apply(history_[cursor_]);
  dirty_ = true;
}

std::vector<LevelFinding> LevelEditor::Check() const {
  return LevelChecks::Run(Layout(), course_.Shapes(), course_.Bounds());
}

void LevelEditor::Save() {
  MapCreaterController& creater = Creater();
  // Puts the first level in hand when none is chosen and the catalogue has one.
  if (!creater.CurrentMapData && !creater.mapDatas.empty()) SelectLevel(0);
  creater.SaveLevel();
  // Reached only if SaveLevel returns, so a save that throws leaves the editor dirty.
  dirty_ = false;
}
