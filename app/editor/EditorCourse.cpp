/*
 * Builds the race scene in an engine of its own as a still backdrop for level editing. The scene's
 * builder switches off the race, its racers and its camera rig, and passes the obstacle container,
 * finish and obstacle templates on to the editor's controller. The constructor then measures
 * templates and side walls from the loaded scene and places the camera from view. After that,
 * Frame advances the engine one step per call, and a change to view shows once ApplyView has run.
 */
#include "app/editor/EditorCourse.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "content/RaceScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FontLibrary.h"
#include "src/editor/MapCreaterController.h"
#include "src/race/GameplayController.h"
#include "src/racers/AdvancedWalkerController.h"
#include "src/racers/CameraTranparentObject.h"

namespace {
constexpr int kEditorScene = 0;
constexpr int kRacers = 1;  // the scene needs one to build; the editor takes it away
}  // namespace

EditorCourse::EditorCourse() {
  engine_ = std::make_unique<engine::Engine>(clock_, 1);
  engine_->Logger().AddSink([](const engine::LogEntry& e) {
    if (e.level != engine::LogLevel::Info)
      std::cerr << "[" << engine::Log::LevelName(e.level) << "] " << e.text << "\n";
  });
  engine::PlatformConfig platform;
  platform.assetsDir = FREEZELINE_ASSETS_DIR;
  platform.appVersion = FREEZELINE_VERSION;
  engine_->AddSystem<engine::PlatformServices>(engine_->Logger(), platform);
  engine::FontLibrary::Install(*engine_, FREEZELINE_ASSETS_DIR);
  engine_->AddSystem<engine::TweenSystem>();
  engine_->AddSystem<engine::PhysicsWorld>(*engine_);
  engine_->AddSystem<engine::NullRenderer>();
  engine_->RegisterScene(kEditorScene, "LevelEditor", [this](engine::Engine& e) {
    BuildRaceSceneWithRacers(e, kRacers);
    // Nobody races in the editor: the race never starts and the racers are taken away.
    GameplayController* race = e.FindObjectOfType<GameplayController>(true);
    if (race) race->SetEnabled(false);
    // Switching off the walker's root object takes everything beneath it out of the scene as well.
    for (auto* walker : e.FindObjectsOfType<AdvancedWalkerController>(true))
      walker->gameObject().transform().root().gameObject().SetActive(false);
    for (auto* rig : e.FindObjectsOfType<engine::CameraRig>(true)) rig->SetEnabled(false);
    for (auto* see : e.FindObjectsOfType<CameraTranparentObject>(true)) see->SetEnabled(false);
    creater_ = &e.CreateGameObject("MapCreaterController").AddComponent<MapCreaterController>();
    if (race) {
      creater_->ObstacleContain = race->ObstacleContain;
      creater_->Finish = race->Finish;
      templates_ = race->ListObstacle;
    }
  });
  // Must come before the measuring: the builder above fills templates_, and the walls are among
  // the objects it creates.
  engine_->LoadSceneNow(kEditorScene);
  MeasureTemplates();
  MeasureWalls();
  ApplyView();
}

EditorCourse::~EditorCourse() = default;

// Reads each template's size, tag and layer from a short-lived copy. A template without a box
// collider keeps the default size of ObstacleShape, and obstacleLayer_ ends up with the last
// template's layer.
void EditorCourse::MeasureTemplates() {
  for (const engine::Prefab* prefab : templates_) {
    engine::GameObject& copy = engine_->Instantiate(*prefab);
    ObstacleShape shape;
    if (auto* box = copy.GetComponent<engine::BoxCollider>()) shape.size = box->size();
    shape.blocking = copy.CompareTag("CantJump");
    obstacleLayer_ = copy.layer();
    shapes_[prefab->name] = shape;
    copy.SetActive(false);
    engine_->Destroy(&copy);
  }
}

// Finds the distance from x = 0 to the nearest inner wall face: a wall centred at x = -5 with a
// box 1 wide gives 5 - 0.5 = 4.5. Zero stands for no wall found yet, and then bounds_ keeps its
// default.
void EditorCourse::MeasureWalls() {
  float inner = 0.0f;
  for (const auto& object : engine_->Objects()) {
    if (object->name() != "SideWall") continue;
    auto* box = object->GetComponent<engine::BoxCollider>();
    const float x = std::abs(object->transform().position().x) - (box ? box->size().x * 0.5f : 0.0f);
    inner = inner > 0.0f ? std::min(inner, x) : x;
  }
  if (inner > 0.0f) bounds_.halfWidth = inner;
}

engine::Camera* EditorCourse::ViewCamera() const { return engine::Camera::main(*engine_); }

void EditorCourse::ApplyView() {
  engine::Camera* camera = ViewCamera();
  if (!camera) return;
  engine::Transform& eye = camera->transform();
  const float yaw = glm::radians(view.yaw), pitch = glm::radians(view.pitch);
  // Unit vector from the focus to the eye. Yaw 0 and pitch 0 give (0, 0, -1), looking along +z;
  // raising pitch towards 90 degrees moves the eye overhead.
  const glm::vec3 back(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
  // The camera hangs under the race's rig; the editor places it in the world directly.
  eye.SetPosition(view.focus + back * view.distance);
  eye.LookAt(view.focus);
}

void EditorCourse::FrameCourse(float finishZ) {
  // Anything shorter than 20 is framed as 20. A finish at 100 puts the focus at z = 50 and the eye
  // 100 * 0.75 + 15 = 90 away; yaw and pitch return to their defaults.
  const float length = std::max(finishZ, 20.0f);
  view = View{};
  view.focus = {0.0f, 0.0f, length * 0.5f};
  view.distance = length * 0.75f + 15.0f;
  ApplyView();
}

void EditorCourse::Frame() {
  // Game time moves 1/60 s per call, however much real time has passed.
  clock_.Advance(1.0 / 60.0);
  engine_->Frame();
}
