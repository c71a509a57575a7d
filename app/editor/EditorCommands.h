#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/editor/EditorOptions.h"

class LevelEditor;

/// The editor's command-line steps: each works on a level by its LevelID through the same tooling
/// as the window, in the order given.
class EditorCommands {
public:
  /// Loads the catalogue and runs every step; returns the exit code (0 done, 1 a check found a
  /// problem or a playtest failed, 2 a missing or malformed catalogue or a step that cannot be
  /// done: nothing after it is saved).
  static int Run(const EditorOptions& options, LevelEditor& editor, std::ostream& out, std::ostream& err);
  /// The catalogue file the options name.
  static std::filesystem::path CatalogueFile(const EditorOptions& options);
  /// The game binary the options name.
  static std::filesystem::path GameBinary(const EditorOptions& options);
  /// Prints the checks and the playtest figures of the level in hand; false when a check found a
  /// problem or the playtest failed.
  static bool Check(const EditorOptions& options, LevelEditor& editor, std::ostream& out);

private:
  static void RunStep(const EditorCommand& step, const EditorOptions& options, LevelEditor& editor,
                      std::ostream& out, bool& problems);
};
