#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "src/editor/LevelChecks.h"
#include "src/state/MapData.h"

class EditorCourse;
class MapCreaterController;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The designer's tooling round the catalogue writer: choose a level and lay it out in the
/// obstacle container, add obstacles from the race's templates, select, move, turn, scale and
/// delete them, set the level's gems, time limit and finish line, undo and redo, check the level,
/// and save. Edits of a level are kept in memory when another level is chosen, and saving writes
/// them all with the level in hand.
class LevelEditor {
public:
  explicit LevelEditor(EditorCourse& course);

  MapCreaterController& Creater();
  /// Reads the catalogue file; throws as MapCreaterController::LoadAllLevelData does, keeping
  /// whatever was loaded before.
  void Load();
  /// Why the last Load failed; empty after a good one.
  const std::string& LoadError() const { return loadError_; }
  /// Lays the level at this catalogue index out in the container (its edits so far kept first).
  void SelectLevel(int index);
  /// The catalogue index of the first level with this LevelID, or nothing.
  std::optional<int> IndexOfLevel(int levelId) const;
  /// Appends a new empty level (not yet saved) and returns its index.
  int CreateLevel();

  /// The level in hand as it would be saved: its fields and the container's obstacles.
  MapData Layout() const;
  /// The catalogue as it would be saved: every entry of the level in hand replaced by Layout().
  std::vector<MapData> Catalogue() const;

  int ObstacleCount() const;
  ObstacleData Obstacle(int index) const;
  /// Adds an obstacle from the template of its ID (an unknown ID shows as a marker box, kept
  /// under its name); returns its index and selects it.
  int AddObstacle(const ObstacleData& obstacle);
  /// Places, turns and scales an obstacle as the record says (its ID stays).
  void SetObstacle(int index, const ObstacleData& obstacle);
  void RemoveObstacle(int index);
  void SetGemReward(int gems);
  void SetTimeOut(int seconds);
  void SetFinishPositionZ(float z);

  /// The obstacle a ray from the camera meets first, or -1.
  int Pick(const glm::vec3& origin, const glm::vec3& direction) const;
  int Selected() const { return selected_; }
  void Select(int index);

  /// Records the state after an edit, for undo; a drag records once, at its end.
  void Commit();
  bool CanUndo() const { return cursor_ > 0; }
  bool CanRedo() const { return cursor_ + 1 < history_.size(); }
  void Undo();
  void Redo();
  /// Whether anything changed since the last load or save.
  bool Dirty() const { return dirty_; }

  /// The checks of the level in hand.
  std::vector<LevelFinding> Check() const;
  /// Writes the catalogue with the level in hand (MapCreaterController::SaveLevel).
  void Save();

private:
  struct State {
    MapData level;
    int selected = -1;
  };
  engine::Transform* Container() const;
  engine::GameObject& Spawn(const ObstacleData& obstacle);
  void Apply(const State& state);
  void Highlight();
  /// Puts the level in hand, as laid out, back into the catalogue in memory.
  void Stash();

  EditorCourse& course_;
  int selected_ = -1;
  std::vector<State> history_;
  size_t cursor_ = 0;
  bool dirty_ = false;
  std::string loadError_;
};
