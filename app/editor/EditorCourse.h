#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "src/editor/LevelChecks.h"

class GameplayController;
class MapCreaterController;

namespace engine {
class Camera;
struct Prefab;
}  // namespace engine

/// The race course as the editor shows it: the game's own race scene, built on a manual clock
/// with nobody racing (the race controller switched off, the racers taken away, the race camera
/// free for the designer), and the level editor's component wired to its obstacle container and
/// finish line. It also measures what the checks need from the scene: the templates' boxes and
/// the distance between the side walls.
class EditorCourse {
public:
  EditorCourse();
  ~EditorCourse();
  EditorCourse(const EditorCourse&) = delete;
  EditorCourse& operator=(const EditorCourse&) = delete;

  engine::Engine& GetEngine() { return *engine_; }
  engine::ManualClock& Clock() { return clock_; }
  MapCreaterController& Creater() { return *creater_; }
  /// The race's obstacle templates, in the race's order.
  const std::vector<const engine::Prefab*>& Templates() const { return templates_; }
  /// Each template's box and whether it blocks, by name.
  const std::map<std::string, ObstacleShape>& Shapes() const { return shapes_; }
  const CourseBounds& Bounds() const { return bounds_; }
  /// The layer the obstacles are on (ray casts pick on it).
  int ObstacleLayer() const { return obstacleLayer_; }

  /// The designer's view: it looks at focus from distance metres away, turned by yaw about the
  /// vertical and tilted down by pitch (degrees).
  struct View {
    glm::vec3 focus{0.0f, 0.0f, 40.0f};
    float yaw = 0.0f;
    float pitch = 55.0f;
    float distance = 70.0f;
  };
  View view;
  /// Places the scene's camera as view says.
  void ApplyView();
  /// A view of the whole course up to the finish line at finishZ.
  void FrameCourse(float finishZ);
  engine::Camera* ViewCamera() const;

  /// Runs one frame of 1/60 s.
  void Frame();

private:
  void MeasureTemplates();
  void MeasureWalls();

  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  MapCreaterController* creater_ = nullptr;
  std::vector<const engine::Prefab*> templates_;
  std::map<std::string, ObstacleShape> shapes_;
  CourseBounds bounds_;
  int obstacleLayer_ = 0;
};
