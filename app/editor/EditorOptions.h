#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/state/ObstacleData.h"

/// One step asked for on the editor's command line, run in the order given.
struct EditorCommand {
  enum class Verb { CreateLevel, Set, Place, Remove, Check, Save };
  Verb verb = Verb::Save;
  int level = 0;          ///< LevelID the step works on
  std::string key;        ///< --set: GemReward, TimeOut or FinishPositionZ
  std::string value;      ///< --set: its value, as typed
  ObstacleData obstacle;  ///< --place
  int index = 0;          ///< --remove: the obstacle's place in the level's list
};

/// What freezeline-editor was asked to do.
struct EditorOptions {
  bool help = false;
  bool headless = false;                 ///< no window: run the steps and exit
  std::optional<std::string> catalogue;  ///< the catalogue file; default: the project's own
  std::optional<std::string> game;       ///< the game binary; default: the one beside the editor
  std::optional<std::string> script;     ///< timed input actions played into the window
  std::optional<int> openLevel;          ///< LevelID chosen when the window opens (--level)
  int seeds = 5;                         ///< playtest races, one per seed
  uint64_t seed = 1;                     ///< the first playtest seed
  int windowWidth = 1280;
  int windowHeight = 800;
  std::vector<EditorCommand> commands;

  /// Throws EditorOptionsError for an unknown flag, a missing or malformed value.
  static EditorOptions Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

struct EditorOptionsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
