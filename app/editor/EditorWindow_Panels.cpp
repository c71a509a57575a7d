/*
 * Draws the two side panels and the quit question, and carries out what their buttons ask. Run
 * calls DrawPanels once per frame; it refreshes the checks if the layout has changed, draws the
 * panels from the editor's present state, and then drops unused scripted clicks. Widgets act at
 * the moment they are drawn, so the order of the calls is also the order of the effects. Button
 * joins real presses with scripted ones, and Guard turns an exception into a status line through
 * Report, which the left panel shows.
 */
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <system_error>
#include <unistd.h>

#include "app/editor/EditorCommands.h"
#include "app/editor/EditorCourse.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/GameProcess.h"
#include "app/editor/LevelEditor.h"
#include "engine/core/Prefab.h"
#include "engine/platform/AtomicFile.h"
#include "src/editor/MapCreaterController.h"
#include "src/state/MapCatalogue.h"

namespace {
const ImVec4 kErrorColour(1.0f, 0.45f, 0.4f, 1.0f);
const ImVec4 kGoodColour(0.5f, 0.95f, 0.5f, 1.0f);
const ImVec4 kWarningColour(1.0f, 0.8f, 0.3f, 1.0f);

// Dear ImGui does not show what follows "##" and uses it only to tell widgets apart. "Box##add"
// gives "Box"; without a "##", find returns npos and the whole label is kept.
std::string Visible(const std::string& label) { return label.substr(0, label.find("##")); }

void Wrapped(const ImVec4& colour, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  // The text goes in as an argument, so a percent sign in a message or path is not read as a
  // format.
  ImGui::TextWrapped("%s", text.c_str());
  ImGui::PopStyleColor();
}
}  // namespace

// The ImGui button is drawn in either case, then a queued click with the same visible text counts
// as a press. One call uses up one click, and where two buttons share a text, the first one drawn
// takes it.
bool EditorWindow::Button(const char* label) {
  bool pressed = ImGui::Button(label);
  const std::string name = Visible(label);
  auto it = std::find(pendingClicks_.begin(), pendingClicks_.end(), name);
  if (it != pendingClicks_.end()) {
    pendingClicks_.erase(it);
    pressed = true;
  }
  return pressed;
}

// The line stays in the panel until the next report replaces it, and statusError_ also tells the
// quit question how a save went.
void EditorWindow::Report(const std::string& line, bool error) {
  status_ = line;
  statusError_ = error;
  (error ? std::cerr : std::cout) << "freezeline-editor: " << line << "\n";
}

// A throw skips the rest of the action, so a success message placed last inside it appears only
// when everything before it worked.
void EditorWindow::Guard(const char* what, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    Report(std::string(what) + ": " + e.what(), true);
  }
}

void EditorWindow::ChooseLevel(int index) {
  Guard("cannot open the level", [&] {
    // The selection comes first, because Layout() on the next line must describe the level just
    // chosen.
    editor_.SelectLevel(index);
    course_.FrameCourse(editor_.Layout().FinishPositionZ);
  });
}

// Returns nothing: success and failure both go through Report, so statusError_ holds the outcome
// afterwards. The pending question is closed in either case.
void EditorWindow::SaveNow() {
  Guard("not saved", [&] {
    editor_.Save();
    Report("saved " + editor_.Creater().catalogueFile.string());
  });
  confirmSave_ = false;
}

void EditorWindow::DrawPanels() {
  // The checks follow every edit as it happens, run again only when the layout has changed.
  if (!editor_.Creater().CurrentMapData) {
    findings_.clear();
    // Forgetting the layout as well makes the next opened level count as changed, so its checks
    // run afresh.
    checked_.reset();
  } else if (MapData layout = editor_.Layout(); !checked_ || *checked_ != layout) {
    // Findings and layout are replaced together, so the comparison above speaks for the findings
    // on show.
    findings_ = editor_.Check();
    checked_ = std::move(layout);
  }
  const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(kPanelWidth, windowSize_.y));
  if (ImGui::Begin("Level", nullptr, fixed)) DrawLevelPanel();
  // Dear ImGui requires End after Begin even when Begin returns false, so it stands outside the
  // if.
  ImGui::End();
  ImGui::SetNextWindowPos(ImVec2(windowSize_.x - kPanelWidth, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(kPanelWidth, windowSize_.y));
  if (ImGui::Begin("Checks and playtest", nullptr, fixed)) DrawChecksPanel();
  ImGui::End();
  if (confirmQuit_) DrawQuitQuestion();
  pendingClicks_.clear();  // a click on a button that is not shown presses nothing
}

void EditorWindow::DrawQuitQuestion() {
  // The last argument is the pivot: 0.5, 0.5 puts the window's centre, not its corner, on the
  // given point.
  ImGui::SetNextWindowPos(ImVec2(windowSize_.x * 0.5f, windowSize_.y * 0.4f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  if (ImGui::Begin("Unsaved edits", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
    ImGui::Text("The catalogue has edits that are not saved.");
    if (Button("Save And Quit")) {
      SaveNow();
      // A failed save closes the question but keeps the window open, with the error in the left
      // panel.
      quit_ = !statusError_;
      confirmQuit_ = false;
    }
    ImGui::SameLine();
    if (Button("Quit Without Saving")) quit_ = true;
    ImGui::SameLine();
    if (Button("Keep Editing")) confirmQuit_ = false;
  }
  ImGui::End();
}

void EditorWindow::DrawLevelPanel() {
  MapCreaterController& creater = editor_.Creater();
  ImGui::TextWrapped("Catalogue: %s", creater.catalogueFile.string().c_str());
  if (!editor_.LoadError().empty()) Wrapped(kErrorColour, editor_.LoadError());
  if (Button("Load All Level Data")) {
    Guard("not loaded", [&] {
      editor_.Load();
      if (!creater.mapDatas.empty()) ChooseLevel(0);
      Report("loaded " + std::to_string(creater.mapDatas.size()) + " levels");
    });
  }
  // Without a catalogue read whole there is nothing to add to, and nothing may be written over
  // the file the designer has to mend.
  if (creater.mapDatas.empty() || !editor_.LoadError().empty()) return;
  ImGui::SameLine();
  if (Button("Create New Level")) {
    // CreateLevel returns the new level's index, which is opened at once; if it throws, the
    // present level stays chosen.
    Guard("no level added", [&] { ChooseLevel(editor_.CreateLevel()); });
  }

  // -1 stands for no open level and is tested before it is used as an index.
  const int current = creater.CurrentMapData ? creater.SelectedMap : -1;
  char preview[64];
  std::snprintf(preview, sizeof preview, "Level %d", current >= 0 ? creater.mapDatas[static_cast<size_t>(current)].LevelID : -1);
  if (ImGui::BeginCombo("SelectedMap", current >= 0 ? preview : "choose a level")) {
    for (int i = 0; i < static_cast<int>(creater.mapDatas.size()); ++i) {
      char item[64];
      // The list index after "##" keeps two levels with the same LevelID apart: "Level 7##2" and
      // "Level 7##5" both show as "Level 7".
      std::snprintf(item, sizeof item, "Level %d##%d", creater.mapDatas[static_cast<size_t>(i)].LevelID, i);
      if (ImGui::Selectable(item, i == current)) ChooseLevel(i);
    }
    ImGui::EndCombo();
  }
  // Everything below works on the open level, and DrawLevelFields dereferences CurrentMapData
  // without a test of its own.
  if (!creater.CurrentMapData) return;

  if (Button("Save Level")) {
    // With findings the press only raises the question, which is drawn just below in the same
    // frame; "Save Anyway" then saves regardless of them.
    if (findings_.empty()) SaveNow();
    else confirmSave_ = true;
  }
  if (confirmSave_) {
    ImGui::TextColored(kWarningColour, "%zu check(s) failed.", findings_.size());
    ImGui::SameLine();
    if (Button("Save Anyway")) SaveNow();
    ImGui::SameLine();
    if (Button("Keep Editing")) confirmSave_ = false;
  }
  ImGui::SameLine();
  if (Button("Save Level Data")) {
    // Goes straight to the creater instead of through SaveNow, so the findings are not consulted
    // here.
    Guard("not saved", [&] {
      creater.SaveLevelData();
      Report("saved the catalogue with the level's last recorded layout");
    });
  }
  if (Button("Set Finish Position Z")) Guard("finish not moved", [&] { creater.SetFinishPositionZ(); });
  ImGui::SameLine();
  if (Button("Destroy Old Map")) {
    // This call bypasses LevelEditor, so the selection, an index into the obstacles, is cleared by
    // hand, and Commit follows once the change is complete.
    creater.DestroyOldMap();
    editor_.Select(-1);
    editor_.Commit();
  }
  if (Button("Reset Data")) confirmReset_ = true;
  // The first press only reveals the second button, which then stays until it is pressed. The
  // reset catalogue is loaded again before its first level is opened.
  if (confirmReset_) {
    ImGui::SameLine();
    if (Button("Really Reset")) {
      Guard("not reset", [&] {
        creater.ResetData();
        editor_.Load();
        ChooseLevel(0);
        Report("the catalogue is one empty level 0");
      });
      confirmReset_ = false;
    }
  }
  ImGui::BeginDisabled(!editor_.CanUndo());
  if (Button("Undo")) editor_.Undo();
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(!editor_.CanRedo());
  if (Button("Redo")) editor_.Redo();
  ImGui::EndDisabled();
  if (!status_.empty()) Wrapped(statusError_ ? kErrorColour : kGoodColour, status_);
  ImGui::Separator();
  DrawLevelFields();
  ImGui::Separator();
  DrawTemplates();
  ImGui::Separator();
  DrawObstacleList();
  DrawSelectedObstacle();
}

void EditorWindow::DrawLevelFields() {
  // A reference into the open level: typing changes it at once, and the editor's setters are
  // called when a field is left after an edit, not at each keystroke.
  MapData& level = *editor_.Creater().CurrentMapData;
  ImGui::Text("LevelID %d", level.LevelID);
  int gems = level.GemReward, timeOut = level.TimeOut;
  float finish = level.FinishPositionZ;
  // Negative input becomes 0, the same lower limit that --set has for this field.
  if (ImGui::InputInt("GemReward", &gems)) level.GemReward = std::max(gems, 0);
  // The query refers to the widget drawn last, so it must directly follow its own field; the same
  // holds for the two below.
  if (ImGui::IsItemDeactivatedAfterEdit()) editor_.SetGemReward(level.GemReward);
  if (ImGui::InputInt("TimeOut", &timeOut)) level.TimeOut = std::max(timeOut, 0);
  if (ImGui::IsItemDeactivatedAfterEdit()) editor_.SetTimeOut(level.TimeOut);
  if (ImGui::InputFloat("FinishPositionZ", &finish, 1.0f, 10.0f, "%.2f")) {
    // Written before the call below, which takes no argument for the new position, so the finish
    // moves while the number is still being edited.
    level.FinishPositionZ = finish;
    editor_.Creater().SetFinishPositionZ();
  }
  if (ImGui::IsItemDeactivatedAfterEdit()) editor_.SetFinishPositionZ(level.FinishPositionZ);
}

void EditorWindow::DrawTemplates() {
  ImGui::Text("Add an obstacle in view:");
  int shown = 0;
  for (const engine::Prefab* prefab : course_.Templates()) {
    // Three buttons to a row: counts 0, 3 and 6 begin a new line, the others join the one before.
    if (shown++ % 3 != 0) ImGui::SameLine();
    // A script presses this button by the bare template name, since Button compares only the
    // visible part.
    const std::string label = prefab->name + "##add";
    if (Button(label.c_str())) {
      ObstacleData obstacle;
      obstacle.ID = prefab->name;
      const auto shape = course_.Shapes().find(prefab->name);
      // Half the box's height, so a box 2 m high and centred on its position is placed at y = 1
      // and rests on y = 0. A template without a measured shape gets 0.5.
      const float height = shape != course_.Shapes().end() ? shape->second.size.y * 0.5f : 0.5f;
      // The view's focus gives x and z, so the new obstacle appears where the camera looks.
      obstacle.Position = {course_.view.focus.x, height, course_.view.focus.z};
      Guard("not added", [&] { editor_.AddObstacle(obstacle); });
    }
  }
}

void EditorWindow::DrawObstacleList() {
  ImGui::Text("Obstacles (%d): click one here or in the view", editor_.ObstacleCount());
  if (ImGui::BeginListBox("##obstacles", ImVec2(-1.0f, 150.0f))) {
    for (int i = 0; i < editor_.ObstacleCount(); ++i) {
      const ObstacleData o = editor_.Obstacle(i);
      char item[160];
      std::snprintf(item, sizeof item, "%d: %s  (%.1f, %.1f, %.1f)##%d", i, o.ID.c_str(), o.Position.x, o.Position.y,
                    o.Position.z, i);
      // Sets the same selection as a click in the view, so the list and the 3D picking stay in
      // agreement.
      if (ImGui::Selectable(item, i == editor_.Selected())) editor_.Select(i);
    }
    ImGui::EndListBox();
  }
}

void EditorWindow::DrawSelectedObstacle() {
  const int selected = editor_.Selected();
  if (selected < 0) return;
  // The widgets edit this copy; the level changes only when SetObstacle puts it back below.
  ObstacleData obstacle = editor_.Obstacle(selected);
  ImGui::Text("Obstacle %d: %s", selected, obstacle.ID.c_str());
  bool changed = false, done = false;
  // DragFloat3 takes the address of x and edits three floats in a row, relying on x, y and z lying
  // side by side in the vector. Equal limits of 0 mean no limit.
  changed |= ImGui::DragFloat3("Position", &obstacle.Position.x, 0.1f, 0.0f, 0.0f, "%.2f");
  done |= ImGui::IsItemDeactivatedAfterEdit();
  changed |= ImGui::DragFloat3("Rotation", &obstacle.Rotation.x, 1.0f, 0.0f, 0.0f, "%.1f");
  done |= ImGui::IsItemDeactivatedAfterEdit();
  changed |= ImGui::DragFloat3("LocalScale", &obstacle.LocalScale.x, 0.02f, 0.05f, 50.0f, "%.2f");
  done |= ImGui::IsItemDeactivatedAfterEdit();
  // The last value must be in place before the commit that records it, so these two lines keep
  // this order.
  if (changed) editor_.SetObstacle(selected, obstacle);
  if (done) editor_.Commit();
  // Comes last because removal makes the index in selected stale for the lines above.
  if (Button("Delete Obstacle")) editor_.RemoveObstacle(selected);
}

void EditorWindow::DrawChecksPanel() {
  if (!editor_.Creater().CurrentMapData) {
    ImGui::TextWrapped("No level is open.");
    return;
  }
  ImGui::Text("Checks");
  if (findings_.empty()) ImGui::TextColored(kGoodColour, "No problems found.");
  for (const LevelFinding& finding : findings_) {
    Wrapped(kWarningColour, finding.message);
    // A negative obstacle marks a finding that names no single one. The click test refers to the
    // text just drawn, so it must follow it directly.
    if (finding.obstacle >= 0 && ImGui::IsItemClicked()) editor_.Select(finding.obstacle);
  }
  ImGui::Separator();
  DrawPlaytest();
  ImGui::Separator();
  if (Button("Play This Level")) PlayLevel();
  // playing_ outlives the game itself, so its presence alone does not mean that the game is still
  // open.
  if (playing_ && !playing_->Ended()) {
    ImGui::SameLine();
    ImGui::Text("the game is open");
  }
}

void EditorWindow::DrawPlaytest() {
  ImGui::Text("Playtest: the careful player and the computer racers");
  ImGui::InputInt("Seeds", &options_.seeds);
  // Applied whenever the panel is drawn, so a --seeds of 500 falls to 100 here.
  options_.seeds = std::clamp(options_.seeds, 1, 100);
  if (playtest_.Running()) {
    if (Button("Stop Playtest")) playtest_.Stop();
  } else if (Button("Run Playtest")) {
    StartPlaytest();
  }
  ImGui::ProgressBar(playtest_.Progress(), ImVec2(-1.0f, 0.0f));
  if (auto figures = playtest_.Figures()) {
    const int timeOut = editor_.Layout().TimeOut;
    ImGui::Text("Level %d, %d races", playtest_.LevelId(), figures->races);
    ImGui::Text("Win rate: %.1f%%", figures->WinRate());
    // The median is asked for only when there is at least one finish time to take it from.
    if (figures->finishTimes.empty()) {
      ImGui::Text("Median finish: no win (TimeOut %d s)", timeOut);
    } else {
      // Warns when the median uses more than four fifths of the time: with a TimeOut of 60 s,
      // anything above 48 s.
      const bool tight = figures->MedianFinish() > 0.8 * timeOut;
      ImGui::TextColored(tight ? kWarningColour : kGoodColour, "Median finish: %.1f s of TimeOut %d s",
                         figures->MedianFinish(), timeOut);
    }
    ImGui::Text("Computer survival: %.1f%%", figures->ComputerSurvival());
  }
  if (!playtest_.Error().empty()) Wrapped(kErrorColour, playtest_.Error());
}

void EditorWindow::StartPlaytest() {
  Playtest::Options options;
  options.gameBinary = EditorCommands::GameBinary(options_);
  // The catalogue comes from the editor, not from the file on disk, so no save is needed before a
  // playtest.
  options.catalogue = editor_.Catalogue();
  options.levelId = editor_.Layout().LevelID;
  options.seeds = options_.seeds;
  options.firstSeed = options_.seed;
  // The options are moved away, so they must not be read after this call.
  playtest_.Start(std::move(options));
}

void EditorWindow::PlayLevel() {
  Guard("cannot play", [&] {
    playing_.reset();  // one game window at a time
    std::error_code error;
    // The folder is named once per window and reused for later plays. The process id and a random
    // number keep two editors apart, and the destructor removes the folder.
    if (playFolder_.empty()) {
      std::random_device source;
      playFolder_ = std::filesystem::temp_directory_path() /
                    ("freezeline-play-" + std::to_string(::getpid()) + "-" + std::to_string(source()));
    }
    // Clears what the previous game left, so this must follow the reset above that lets go of that
    // game. A failure here is ignored, while one in the next line throws and Guard reports it.
    std::filesystem::remove_all(playFolder_, error);
    std::filesystem::create_directories(playFolder_ / "data");
    const auto catalogue = playFolder_ / "MapLevels.txt";
    // The file must be complete before the process starts, since the game receives only its path.
    engine::WriteFileAtomically(catalogue, MapCatalogue::Write(editor_.Catalogue()), false);
    // A fresh save goes straight into the race, on the level in hand.
    const std::vector<std::string> args{"--catalogue", catalogue.string(), "--level",
                                        std::to_string(editor_.Layout().LevelID), "--data-dir",
                                        (playFolder_ / "data").string()};
    playing_ = std::make_unique<GameProcess>(EditorCommands::GameBinary(options_), args, playFolder_ / "game.log");
    Report("the game plays level " + std::to_string(editor_.Layout().LevelID));
  });
}
