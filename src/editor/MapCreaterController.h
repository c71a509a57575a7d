#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "src/state/MapData.h"

/// The level editor's writer of the level catalogue. A designer lays a level out as obstacle
/// objects under one container and positions the finish line; this component turns that layout
/// into a MapData entry and writes the whole catalogue back to the project's catalogue file, the
/// file the game packs as the text asset "MapLevels". The editor's tooling runs its operations
/// on demand; nothing in the game calls them while playing.
///
/// Failures are exceptions naming the file or the fault: a missing or malformed catalogue leaves
/// mapDatas as it was, and a save without a current level or a loaded catalogue writes nothing.
/// Every write goes to a temporary file that then replaces the catalogue, so a crash or a full
/// disk leaves the old catalogue whole.
class MapCreaterController : public engine::MonoBehaviour {
public:
  /// Reads the catalogue file and makes it mapDatas.
  void LoadAllLevelData();
  /// Appends an empty level whose LevelID is the number of levels before it; writes nothing.
  void CreateNewLevel();
  /// Records the container's direct children, in child order, as CurrentMapData's obstacles,
  /// then SaveLevelData.
  void SaveLevel();
  /// Replaces every catalogue entry with CurrentMapData's LevelID by CurrentMapData and writes
  /// the whole catalogue.
  void SaveLevelData();
  /// Destroys every direct child of the container at once, last child first.
  void DestroyOldMap();
  /// Moves the finish line to CurrentMapData's FinishPositionZ, keeping its x and y.
  void SetFinishPositionZ();
  /// Makes the catalogue one empty level 0 and writes it (CurrentMapData must be set).
  void ResetData();

  int SelectedMap = 0;                   ///< the level chosen in the editor's tooling
  std::vector<MapData> mapDatas;         ///< the whole catalogue being edited, in catalogue order
  std::optional<MapData> CurrentMapData;  ///< the level being edited; set by the tooling
  engine::Ref<engine::Transform> ObstacleContain;  ///< its direct children are the level's obstacles
  engine::Ref<engine::Transform> Finish;           ///< the finish line
  /// The catalogue file: the project's assets/Resources/MapLevels.txt unless the editor was
  /// given another.
  std::filesystem::path catalogueFile;

  /// Euler angles are kept to this many degrees, so a turn typed as -90 is stored as 270, not as
  /// 269.99998 after the trip through the transform's rotation.
  static constexpr double kAngleStep = 0.001;

  /// The obstacle record of one child of the container, as SaveLevel writes it.
  static ObstacleData Record(const engine::Transform& child);
};
