/*
 * Moves level data between the catalogue file, the list in memory and the scene's obstacle
 * objects. LoadAllLevelData has to fill mapDatas before a level can be saved, and the tooling has
 * to set CurrentMapData. SaveLevel reads the scene into CurrentMapData, and SaveLevelData copies
 * that into the list and writes the whole list out. Preconditions are tested before anything is
 * changed, so a refused operation leaves both memory and file as they were.
 */
#include "src/editor/MapCreaterController.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AtomicFile.h"
#include "src/state/MapCatalogue.h"

namespace {

// Brings an angle into 0 up to, but not including, 360 on the kAngleStep grid. With 1000 steps to
// a degree, -90 becomes -90000 steps, then 270000, then 270. An angle of 359.9999 rounds to 360000
// steps, which the remainder turns into 0.
float CleanAngle(float degrees) {
  // Counted in whole steps, so the rounding adds no error of its own.
  const double perDegree = std::round(1.0 / MapCreaterController::kAngleStep);
  const double steps = 360.0 * perDegree;
  double angle = std::fmod(std::round(static_cast<double>(degrees) * perDegree), steps);
  if (angle < 0.0) angle += steps;
  if (angle >= steps) angle = 0.0;
  return static_cast<float>(angle / perDegree + 0.0);  // + 0.0 turns -0 into 0
}

}  // namespace

void MapCreaterController::LoadAllLevelData() {
  // With an error code the status call reports trouble without throwing its own exception, so
  // callers get the message that names the catalogue.
  std::error_code error;
  const auto status = std::filesystem::status(catalogueFile, error);
  if (error || !std::filesystem::exists(status))
    throw std::runtime_error("the level catalogue " + catalogueFile.string() + " is missing");
  if (!std::filesystem::is_regular_file(status))
    throw std::runtime_error("the level catalogue " + catalogueFile.string() + " is not a file");
  const auto text = engine::ReadWholeFile(catalogueFile);
  if (!text) throw std::runtime_error("the level catalogue " + catalogueFile.string() + " cannot be read");
  try {
    // The assignment happens only after Parse has returned, which is what keeps the old list when
    // the text is malformed.
    mapDatas = MapCatalogue::Parse(*text);
  } catch (const std::exception& e) {
    throw std::runtime_error("the level catalogue " + catalogueFile.string() + " is malformed: " + e.what());
  }
}

void MapCreaterController::CreateNewLevel() {
  MapData level;
  // The new level is not made current; CurrentMapData stays what the tooling set.
  level.LevelID = static_cast<int32_t>(mapDatas.size());
  mapDatas.push_back(level);
}

ObstacleData MapCreaterController::Record(const engine::Transform& child) {
  ObstacleData obstacle;
  // The object's name becomes the template ID, so an obstacle must carry its template's exact name
  // for LevelChecks to find it.
  obstacle.ID = child.gameObject().name();
  obstacle.LocalScale = child.localScale();
  obstacle.Position = child.localPosition();
  const glm::vec3 euler = child.eulerAngles();
  obstacle.Rotation = {CleanAngle(euler.x), CleanAngle(euler.y), CleanAngle(euler.z)};
  return obstacle;
}

void MapCreaterController::SaveLevel() {
  // Tested here as well as in SaveLevelData, because the obstacle list is cleared before that
  // call.
  if (!CurrentMapData) throw std::logic_error("no level is being edited: nothing saved");
  CurrentMapData->obstacleDatas.clear();
  if (auto* container = ObstacleContain.Get())
    for (const engine::Transform* child : container->children())
      CurrentMapData->obstacleDatas.push_back(Record(*child));
  SaveLevelData();
}

void MapCreaterController::SaveLevelData() {
  if (!CurrentMapData) throw std::logic_error("no level is being edited: nothing saved");
  if (mapDatas.empty()) throw std::logic_error("no level catalogue is loaded: nothing saved");
  // The loop only replaces entries with a matching LevelID; adding one is CreateNewLevel's work.
  for (MapData& level : mapDatas)
    if (level.LevelID == CurrentMapData->LevelID) level = *CurrentMapData;
  // Written in full before anything replaces the old file, so a fault leaves it whole.
  const std::string text = MapCatalogue::Write(mapDatas);
  engine::WriteFileAtomically(catalogueFile, text, false);
}

void MapCreaterController::DestroyOldMap() {
  engine::Transform* container = ObstacleContain.Get();
  if (!container) return;
  // The engine frees objects at the end of the frame; taken out of the container and switched
  // off now, they are gone from the layout at once.
  for (int i = container->childCount() - 1; i >= 0; --i) {
    // Detaching a child shortens the container's list, so the loop counts down to keep the
    // remaining indices valid.
    engine::GameObject& child = container->GetChild(i)->gameObject();
    child.transform().SetParent(nullptr);
    child.SetActive(false);
    GetEngine().Destroy(&child);
  }
}

void MapCreaterController::SetFinishPositionZ() {
  if (!CurrentMapData) throw std::logic_error("no level is being edited: the finish line stays");
  engine::Transform* finish = Finish.Get();
  if (!finish) return;
  glm::vec3 at = finish->position();
  at.z = CurrentMapData->FinishPositionZ;
  finish->SetPosition(at);
}

void MapCreaterController::ResetData() {
  // Tested before mapDatas is replaced; SaveLevelData would refuse only after the loaded catalogue
  // had been dropped.
  if (!CurrentMapData) throw std::logic_error("no level is being edited: the catalogue is not reset");
  MapData first;
  first.LevelID = 0;
  mapDatas = {first};
  SaveLevelData();
}
