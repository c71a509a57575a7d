#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/editor/EditorOptions.h"
#include "app/editor/Playtest.h"
#include "engine/input/InputScriptParser.h"
#include "src/state/MapData.h"

struct SDL_KeyboardEvent;

class EditorCourse;
class GameProcess;
class LevelEditor;
struct LevelFinding;

namespace engine {
class GLRenderer;
class Window;
}  // namespace engine

/// The editor's window: the race course drawn by the game's renderer, with Dear ImGui panels
/// over it. The left panel chooses the level, runs the catalogue writer's operations, edits the
/// level's fields and its obstacles, and adds obstacles from the race's templates; the right
/// panel shows the checks and the playtest, and plays the level in the game's window.
///
/// In the 3D view a click selects the obstacle under the pointer; dragging it moves it over the
/// ground (with shift held the drag turns it about the vertical, with ctrl it scales it).
/// Dragging the empty course turns the view, the right button pans it and the wheel zooms.
///
/// A script (--script) plays timed actions into the window as a designer would: pointer
/// down/move/up in the view, a click on a panel button by its label, screenshots, quit.
class EditorWindow {
public:
  EditorWindow(const EditorOptions& options, EditorCourse& course, LevelEditor& editor);
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  /// Runs until the window is closed or the script quits; the process exit code.
  int Run();

  static constexpr float kPanelWidth = 340.0f;  ///< screen points, each side panel

private:
  // The pointer in the 3D view, in window pixels from the top left.
  void PointerDown(glm::vec2 at, bool secondary);
  void PointerMove(glm::vec2 at);
  void PointerUp();
  void Wheel(float steps);
  bool RayAt(glm::vec2 at, glm::vec3& origin, glm::vec3& direction) const;

  void PlayScript(double now);
  /// Delete, ctrl+Z, ctrl+Y (or ctrl+shift+Z) and ctrl+S, unless a panel field has the keyboard.
  void Key(const SDL_KeyboardEvent& key);
  /// Closing the window with unsaved edits asks first.
  void CloseAsked();
  void TakeScreenshots();

  // Panels (EditorWindow_Panels.cpp).
  void DrawPanels();
  void DrawLevelPanel();
  void DrawLevelFields();
  void DrawObstacleList();
  void DrawSelectedObstacle();
  void DrawTemplates();
  void DrawChecksPanel();
  void DrawPlaytest();
  void DrawQuitQuestion();
  /// A panel button that a script can also press by its label.
  bool Button(const char* label);
  void ChooseLevel(int index);
  void SaveNow();
  void StartPlaytest();
  void PlayLevel();
  void Report(const std::string& line, bool error = false);
  void Guard(const char* what, const std::function<void()>& action);

  EditorOptions options_;
  EditorCourse& course_;
  LevelEditor& editor_;
  std::unique_ptr<engine::Window> window_;
  engine::GLRenderer* renderer_ = nullptr;
  glm::vec2 windowSize_{0.0f};

  std::vector<engine::InputScriptAction> script_;
  size_t nextAction_ = 0;
  std::vector<std::string> pendingClicks_;
  std::vector<std::filesystem::path> pendingShots_;
  std::vector<std::pair<double, glm::vec2>> pendingUps_;  // holds end
  bool quit_ = false;
  int exitCode_ = 0;

  enum class Drag { None, Move, Turn, Scale, Orbit, Pan };
  Drag drag_ = Drag::None;
  glm::vec2 dragLast_{0.0f};
  glm::vec3 grabOffset_{0.0f};
  float dragPlaneY_ = 0.0f;
  bool dragChanged_ = false;

  std::vector<LevelFinding> findings_;
  std::optional<MapData> checked_;  ///< the layout findings_ belong to
  bool confirmQuit_ = false;
  bool confirmSave_ = false;
  bool confirmReset_ = false;
  Playtest playtest_;
  std::unique_ptr<GameProcess> playing_;
  std::filesystem::path playFolder_;
  std::string status_;
  bool statusError_ = false;
};
