/*
 * Runs the window's frame loop and turns pointer, wheel and keyboard input into edits of the level
 * or moves of the course's camera. A press picks an obstacle and fixes the drag's mode, moves
 * apply at once, and the release commits the result. Scripted pointer actions go through the same
 * methods, while button clicks and screenshots wait in pending lists for the point in the frame
 * that can serve them. A frame runs in a fixed order: events, script, panels, course with the
 * panels on top, screenshots.
 */
#include "app/editor/EditorWindow.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>

#include "app/editor/EditorCourse.h"
#include "app/editor/GameProcess.h"
#include "app/editor/LevelEditor.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Window.h"
#include "src/editor/MapCreaterController.h"

namespace {

// The script's clock advances by this much per frame whatever the real time, so an action at 0.5 s
// plays on frame 30, counted from 0.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTurnPerPixel = 0.4f;    // degrees of view or obstacle turn per pixel of drag
constexpr float kScalePerPixel = 0.01f;  // of the obstacle's scale per pixel of drag

// The panels' colours: opaque, so they read clearly over the course.
void Style() {
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0.0f;
  style.Colors[ImGuiCol_WindowBg] = ImVec4(0.10f, 0.12f, 0.22f, 1.0f);
  style.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.16f, 0.29f, 0.48f, 1.0f);
}

// A plane y = height under a ray; false when the ray runs parallel or away from it.
bool HitPlane(const glm::vec3& origin, const glm::vec3& direction, float height, glm::vec3& at) {
  if (std::abs(direction.y) < 1e-5f) return false;
  // Solves origin.y + t * direction.y = height. From 50 m up with direction.y = -0.5, the plane y
  // = 0 is met at t = 100.
  const float t = (height - origin.y) / direction.y;
  if (t <= 0.0f) return false;
  at = origin + direction * t;
  return true;
}

}  // namespace

// The options are copied, but course and editor are held by reference and must outlive the window.
EditorWindow::EditorWindow(const EditorOptions& options, EditorCourse& course, LevelEditor& editor)
    : options_(options), course_(course), editor_(editor) {}

EditorWindow::~EditorWindow() {
  // The playtest and the game are ended before the folder goes, because the game was given its
  // catalogue, data directory and log in there. The error_code keeps a failed removal from
  // throwing out of the destructor.
  playtest_.Stop();
  playing_.reset();
  std::error_code error;
  if (!playFolder_.empty()) std::filesystem::remove_all(playFolder_, error);
}

// On false, origin and direction are not set. The flip turns a pointer 100 pixels from the top of
// an 800 pixel window into y = 700.
bool EditorWindow::RayAt(glm::vec2 at, glm::vec3& origin, glm::vec3& direction) const {
  engine::Camera* camera = course_.ViewCamera();
  if (!camera || windowSize_.y <= 0.0f) return false;
  // The camera counts pixels from the bottom left.
  const engine::ScreenRay ray = camera->ScreenPointToRay({at.x, windowSize_.y - at.y}, windowSize_);
  origin = ray.origin;
  direction = ray.direction;
  return true;
}

void EditorWindow::PointerDown(glm::vec2 at, bool secondary) {
  dragLast_ = at;
  dragChanged_ = false;
  if (secondary) {
    drag_ = Drag::Pan;
    return;
  }
  glm::vec3 origin, direction;
  if (!RayAt(at, origin, direction)) return;
  const int picked = editor_.Pick(origin, direction);
  // A negative pick, meaning empty course, is passed on too, so the selection follows the press
  // either way.
  editor_.Select(picked);
  if (picked < 0) {
    drag_ = Drag::Orbit;
    return;
  }
  const SDL_Keymod mods = SDL_GetModState();
  // The keys are read once, at the press: letting go of shift in mid-drag does not change the
  // mode. Shift wins when both are held.
  drag_ = (mods & KMOD_SHIFT) ? Drag::Turn : (mods & KMOD_CTRL) ? Drag::Scale : Drag::Move;
  const ObstacleData obstacle = editor_.Obstacle(picked);
  dragPlaneY_ = obstacle.Position.y;
  glm::vec3 ground;
  // Keeps the obstacle from jumping to the pointer: grabbed at x = 9.5 with its position at x =
  // 10, the offset is 0.5, and a pointer at x = 12 puts it at 12.5. The plane lies at the
  // obstacle's own height.
  grabOffset_ = HitPlane(origin, direction, dragPlaneY_, ground) ? obstacle.Position - ground : glm::vec3(0.0f);
}

void EditorWindow::PointerMove(glm::vec2 at) {
  const glm::vec2 delta = at - dragLast_;
  dragLast_ = at;
  const int selected = editor_.Selected();
  switch (drag_) {
    case Drag::None:
      return;
    case Drag::Move: {
      glm::vec3 origin, direction, ground;
      // Where the pointer's ray misses the plane, as above the horizon, the obstacle stays where
      // it last was.
      if (selected < 0 || !RayAt(at, origin, direction) || !HitPlane(origin, direction, dragPlaneY_, ground)) return;
      ObstacleData obstacle = editor_.Obstacle(selected);
      obstacle.Position = ground + grabOffset_;
      obstacle.Position.y = dragPlaneY_;
      editor_.SetObstacle(selected, obstacle);
      break;
    }
    case Drag::Turn: {
      if (selected < 0) return;
      ObstacleData obstacle = editor_.Obstacle(selected);
      obstacle.Rotation.y += delta.x * kTurnPerPixel;
      editor_.SetObstacle(selected, obstacle);
      break;
    }
    case Drag::Scale: {
      if (selected < 0) return;
      ObstacleData obstacle = editor_.Obstacle(selected);
      // Dragging right or up enlarges, since y grows downwards: 10 pixels to the right multiply
      // the scale by 1.1. The floor of 0.05 keeps a fast drag from turning the factor zero or
      // negative.
      obstacle.LocalScale *= std::max(0.05f, 1.0f + (delta.x - delta.y) * kScalePerPixel);
      editor_.SetObstacle(selected, obstacle);
      break;
    }
    case Drag::Orbit:
      course_.view.yaw += delta.x * kTurnPerPixel;
      course_.view.pitch = std::clamp(course_.view.pitch + delta.y * kTurnPerPixel, 5.0f, 89.0f);
      course_.ApplyView();
      break;
    case Drag::Pan: {
      const float yaw = glm::radians(course_.view.yaw);
      // At distance 70 in a window 800 pixels high, a pixel is 0.0875 m, so panning keeps pace
      // with the zoom.
      const float metresPerPixel = course_.view.distance / std::max(windowSize_.y, 1.0f);
      const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw)), ahead(std::sin(yaw), 0.0f, std::cos(yaw));
      // The focus moves against a sideways drag, so the course follows the pointer. At yaw 0,
      // right is +x and ahead is +z.
      course_.view.focus += (-right * delta.x + ahead * delta.y) * metresPerPixel;
      course_.ApplyView();
      break;
    }
  }
  // Stays false for a press and release on one spot, so a plain click selects without a commit.
  dragChanged_ = dragChanged_ || delta != glm::vec2(0.0f);
}

void EditorWindow::PointerUp() {
  const bool edited = drag_ == Drag::Move || drag_ == Drag::Turn || drag_ == Drag::Scale;
  // Intermediate moves went through SetObstacle alone; this one Commit closes the drag. Orbit and
  // Pan change only the view and never get here.
  if (edited && dragChanged_) editor_.Commit();
  drag_ = Drag::None;
}

void EditorWindow::Wheel(float steps) {
  // One step multiplies the distance by 0.9, so 70 becomes 63; a step the other way divides by it.
  course_.view.distance = std::clamp(course_.view.distance * std::pow(0.9f, steps), 5.0f, 400.0f);
  course_.ApplyView();
}

// With a script loaded the question is skipped and the window closes at once.
void EditorWindow::CloseAsked() {
  if (editor_.Dirty() && script_.empty()) confirmQuit_ = true;
  else quit_ = true;
}

// Ctrl+S is queued as a click on the "Save Level" button, so it meets the same question about
// failed checks; where that button is not drawn, the key does nothing.
void EditorWindow::Key(const SDL_KeyboardEvent& key) {
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0, shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_DELETE && editor_.Selected() >= 0) editor_.RemoveObstacle(editor_.Selected());
  else if (ctrl && code == SDLK_z && !shift) editor_.Undo();
  else if (ctrl && (code == SDLK_y || (code == SDLK_z && shift))) editor_.Redo();
  else if (ctrl && code == SDLK_s) pendingClicks_.push_back("Save Level");
}

void EditorWindow::PlayScript(double now) {
  // Holds that have run out are released before new actions play, so a press due at the same
  // moment starts a fresh drag.
  for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
    if (it->first > now) {
      ++it;
      continue;
    }
    PointerMove(it->second);
    PointerUp();
    it = pendingUps_.erase(it);
  }
  // Plays what is due in script order and stops at the first action still to come. The small
  // margin absorbs rounding in frames * kFrame.
  while (nextAction_ < script_.size() && script_[nextAction_].time <= now + 1e-9) {
    const engine::InputScriptAction& action = script_[nextAction_++];
    const glm::vec2 at(action.position.x, windowSize_.y - action.position.y);
    using Verb = engine::InputScriptVerb;
    switch (action.verb) {
      case Verb::Down: PointerDown(at, false); break;
      case Verb::Move: PointerMove(at); break;
      case Verb::Up:
        // The move comes first so that the drag reaches the release point before PointerUp commits
        // it.
        PointerMove(at);
        PointerUp();
        break;
      case Verb::Hold:
        PointerDown(at, false);
        pendingUps_.emplace_back(now + action.seconds, at);
        break;
      case Verb::Click: pendingClicks_.push_back(action.name); break;
      case Verb::Screenshot: pendingShots_.push_back(action.name); break;
      case Verb::Quit: quit_ = true; break;
      case Verb::Key:
      case Verb::KeyDown:
      case Verb::KeyUp:
        std::cerr << "freezeline-editor: script line " << action.line << ": keys are not played, skipped\n";
        break;
    }
  }
}

void EditorWindow::TakeScreenshots() {
  for (const auto& file : pendingShots_) {
    if (renderer_->SaveScreenshot(file)) {
      std::cout << "screenshot: wrote " << file.string() << "\n";
    } else {
      std::cerr << "freezeline-editor: cannot write the screenshot " << file.string() << "\n";
      exitCode_ = 1;
    }
  }
  pendingShots_.clear();
}

int EditorWindow::Run() {
  // The script is read before the window opens, so an unreadable one returns 2 without showing
  // anything.
  if (options_.script) {
    try {
      script_ = engine::InputScriptParser::Load(*options_.script);
    } catch (const std::exception& e) {
      std::cerr << "freezeline-editor: " << e.what() << "\n";
      return 2;
    }
  }
  engine::WindowOptions windowOptions;
  windowOptions.title = "Freezeline level editor";
  windowOptions.width = options_.windowWidth;
  windowOptions.height = options_.windowHeight;
  std::string error;
  window_ = engine::Window::Open(windowOptions, error);
  if (!window_) {
    std::cerr << "freezeline-editor: no window (" << error << "); use --headless for the command-line form\n";
    return 1;
  }
  windowSize_ = glm::vec2(window_->size());
  try {
    renderer_ = &course_.GetEngine().AddSystem<engine::GLRenderer>(
        *window_, course_.GetEngine().Logger(), std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Textures");
  } catch (const std::exception& e) {
    std::cerr << "freezeline-editor: cannot draw: " << e.what() << "\n";
    return 1;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the panels always open in their places
  Style();
  // The backends need both the ImGui context made above and the window's current GL context, so
  // this cannot move earlier.
  ImGui_ImplSDL2_InitForOpenGL(window_->handle(), SDL_GL_GetCurrentContext());
  ImGui_ImplOpenGL3_Init(window_->IsGles() ? "#version 300 es" : "#version 330 core");
  renderer_->SetDrawOverlay(
      [](engine::Engine&, const glm::ivec2&) { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); });

  // A catalogue that failed to load leaves nothing to open; the panel says why.
  if (!editor_.LoadError().empty()) {
  } else if (options_.openLevel) {
    // A LevelID is not a position in the list; IndexOfLevel translates it, and an empty result is
    // reported while the window stays open.
    if (auto index = editor_.IndexOfLevel(*options_.openLevel))
      ChooseLevel(*index);
    else
      Report("the catalogue has no level with LevelID " + std::to_string(*options_.openLevel), true);
  } else if (!editor_.Creater().mapDatas.empty() && !editor_.Creater().CurrentMapData) {
    ChooseLevel(0);
  }
  int64_t frames = 0;
  while (!quit_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      const bool panels = ImGui::GetIO().WantCaptureMouse;
      switch (event.type) {
        case SDL_QUIT: CloseAsked(); break;
        case SDL_KEYDOWN:
          if (!ImGui::GetIO().WantCaptureKeyboard) Key(event.key);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (!panels) PointerDown({event.button.x, event.button.y}, event.button.button != SDL_BUTTON_LEFT);
          break;
        // Moves and releases pass even over a panel, unlike presses and the wheel, so a drag begun
        // in the view can continue and end there.
        case SDL_MOUSEMOTION: PointerMove({event.motion.x, event.motion.y}); break;
        case SDL_MOUSEBUTTONUP: PointerUp(); break;
        case SDL_MOUSEWHEEL:
          if (!panels) Wheel(static_cast<float>(event.wheel.y));
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) windowSize_ = glm::vec2(window_->size());
          break;
        default: break;
      }
    }
    // Runs before the panels so that clicks queued here are taken by DrawPanels in the same frame.
    PlayScript(static_cast<double>(frames) * kFrame);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawPanels();
    // Must precede course_.Frame(): the overlay drawn there reads the draw data that this call
    // completes.
    ImGui::Render();
    course_.Frame();
    // Comes after the frame is drawn, and before the loop tests quit_ again, so a screenshot due
    // in the same frame as quit is still taken.
    TakeScreenshots();
    ++frames;
    // A script plays as fast as it can; a designer's window keeps to the display's pace.
    if (script_.empty() && !window_->HasVsync()) SDL_Delay(16);
  }
  // The overlay is removed first because it uses the ImGui context destroyed below; the backends
  // must also shut down before that context goes.
  renderer_->SetDrawOverlay(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  renderer_->Shutdown();
  return exitCode_;
}
