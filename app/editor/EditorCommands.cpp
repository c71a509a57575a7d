/*
 * Runs the command-line steps in order on one LevelEditor, so each step sees the edits of those
 * before it. Run names the catalogue file, loads it and hands each step to RunStep, which selects
 * the step's level where it needs one. A step that cannot be done throws, which ends the run with
 * 2; a check that finds problems only raises a flag, so later steps still run and the result is 1.
 */
#include "app/editor/EditorCommands.h"

#include <stdexcept>

#include "app/editor/GameProcess.h"
#include "app/editor/LevelEditor.h"
#include "app/editor/Playtest.h"
#include "src/editor/MapCreaterController.h"

std::filesystem::path EditorCommands::CatalogueFile(const EditorOptions& options) {
  if (options.catalogue) return *options.catalogue;
  return std::filesystem::path(FREEZELINE_ASSETS_DIR) / "Resources" / "MapLevels.txt";
}

std::filesystem::path EditorCommands::GameBinary(const EditorOptions& options) {
  return options.game ? std::filesystem::path(*options.game) : GameProcess::BesideThisProgram();
}

namespace {

// Selects a level by LevelID, throwing when the catalogue has none. A level already selected with
// its data present is not selected again, so consecutive steps on it carry on with the same data.
void Choose(LevelEditor& editor, int levelId) {
  const auto index = editor.IndexOfLevel(levelId);
  if (!index) throw std::invalid_argument("the catalogue has no level with LevelID " + std::to_string(levelId));
  if (editor.Creater().SelectedMap != *index || !editor.Creater().CurrentMapData) editor.SelectLevel(*index);
}

}  // namespace

bool EditorCommands::Check(const EditorOptions& options, LevelEditor& editor, std::ostream& out) {
  const MapData level = editor.Layout();
  const auto findings = editor.Check();
  for (const auto& finding : findings) out << "check: " << finding.message << "\n";
  if (findings.empty()) out << "check: level " << level.LevelID << " has no problems\n";
  Playtest::Options playtest;
  playtest.gameBinary = GameBinary(options);
  playtest.catalogue = editor.Catalogue();
  playtest.levelId = level.LevelID;
  playtest.seeds = options.seeds;
  playtest.firstSeed = options.seed;
  Playtest run;
  run.Start(playtest);
  run.Wait();
  // Figures are printed before the error is looked at, so a playtest that stopped still shows
  // those it has.
  if (auto figures = run.Figures()) out << "playtest: " << figures->Line(level.LevelID) << "\n";
  if (!run.Error().empty()) {
    out << "playtest: stopped: " << run.Error() << "\n";
    return false;
  }
  return findings.empty();
}

void EditorCommands::RunStep(const EditorCommand& step, const EditorOptions& options, LevelEditor& editor,
                             std::ostream& out, bool& problems) {
  using Verb = EditorCommand::Verb;
  switch (step.verb) {
    case Verb::CreateLevel: {
      const int index = editor.CreateLevel();
      // CreateLevel returns a position in mapDatas, but other steps name a level by its LevelID,
      // so that is what gets printed.
      out << "created level " << editor.Creater().mapDatas[static_cast<size_t>(index)].LevelID << "\n";
      break;
    }
    case Verb::Set:
      Choose(editor, step.level);
      // A value that is not a number makes the conversion throw, and Run reports it like any other
      // failed step.
      if (step.key == "GemReward") editor.SetGemReward(std::stoi(step.value));
      else if (step.key == "TimeOut") editor.SetTimeOut(std::stoi(step.value));
      else editor.SetFinishPositionZ(std::stof(step.value));
      break;
    case Verb::Place:
      Choose(editor, step.level);
      out << "level " << step.level << ": placed " << step.obstacle.ID << " as obstacle "
          << editor.AddObstacle(step.obstacle) << "\n";
      break;
    case Verb::Remove:
      Choose(editor, step.level);
      // Indexes start at 0: with 3 obstacles, 2 is the last that passes and 3 throws.
      if (step.index >= editor.ObstacleCount())
        throw std::invalid_argument("level " + std::to_string(step.level) + " has no obstacle " +
                                    std::to_string(step.index) + " (it has " +
                                    std::to_string(editor.ObstacleCount()) + ")");
      editor.RemoveObstacle(step.index);
      break;
    case Verb::Check:
      Choose(editor, step.level);
      // Only ever set to true, so a later clean check does not hide an earlier failure.
      if (!Check(options, editor, out)) problems = true;
      break;
    case Verb::Save:
      editor.Save();
      out << "saved " << editor.Creater().catalogueFile.string() << "\n";
      break;
  }
}

int EditorCommands::Run(const EditorOptions& options, LevelEditor& editor, std::ostream& out, std::ostream& err) {
  editor.Creater().catalogueFile = CatalogueFile(options);
  try {
    editor.Load();
  } catch (const std::exception& e) {
    err << "freezeline-editor: " << e.what() << "; nothing was written\n";
    return 2;
  }
  bool problems = false;
  for (const EditorCommand& step : options.commands) {
    // Steps already done stand: in save, failing set, save, the first save is kept and the second
    // never runs.
    try {
      RunStep(step, options, editor, out, problems);
    } catch (const std::exception& e) {
      err << "freezeline-editor: " << e.what() << "; stopped before the steps after it\n";
      return 2;
    }
  }
  return problems ? 1 : 0;
}
