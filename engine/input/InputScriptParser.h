#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// What one line of an input script does.
enum class InputScriptVerb {
  Click,       ///< press and release a button by its object's name
  Down,        ///< a finger lands
  Move,        ///< the finger moves
  Up,          ///< the finger lifts
  Hold,        ///< a finger lands, and lifts after a number of seconds
  Key,         ///< a key is pressed, and released the next frame
  KeyDown,     ///< a key is pressed and stays down
  KeyUp,       ///< a key is released
  Quit,        ///< the run ends after this frame
  Screenshot,  ///< a PNG of this frame is written to a file, where there is a window
};

/// One timed action of an input script.
struct InputScriptAction {
  double time = 0.0;  ///< seconds from the start of the run
  InputScriptVerb verb = InputScriptVerb::Quit;
  glm::vec2 position{0.0f};  ///< screen pixels, origin bottom left (fingers)
  double seconds = 0.0;      ///< how long a hold lasts
  std::string name;          ///< button object name (click), key name (keys) or file (screenshot)
  int line = 0;              ///< where it was written, from 1

  bool operator==(const InputScriptAction&) const = default;
};

/// Reads input scripts: text files of timed actions, one a line, that play a run without a
/// player. Blank lines are skipped and '#' (at the start of a line or after a space) starts a
/// comment. Each line is a time then an action:
///     1.5 click BtnPlay        press and release the centre of that button
///     2.0 down 540 300         a finger lands at (540, 300) screen pixels, origin bottom left
///     2.1 move 600 300         it moves
///     2.5 up 600 300           it lifts
///     3.0 hold 540 960 1.5     a finger lands and lifts 1.5 s later
///     4.0 key escape           a key is pressed and released the next frame
///     4.1 key-down w / key-up w
///     8.0 screenshot race.png  a PNG of this frame is written, where a window draws one
///     9.0 quit
/// A time is seconds from the start of the run, or "+S": S seconds after the previous line's
/// time. Times may not go backwards. Key names are Input's lower-case names ("escape", "space",
/// "left shift"); a button name, key name or file is the rest of the line, so it may hold spaces.
/// A screenshot's file is taken as written (no ~ or variables; relative to the working folder)
/// and must end in ".png", so a slip in a script cannot overwrite some other kind of file.
class InputScriptParser {
public:
  /// The actions of a script's text, in line order. source names the script in errors. Throws
  /// std::runtime_error naming the source and line ("<source>:3: unknown action 'jump'") for the
  /// first line that is not an action.
  static std::vector<InputScriptAction> Parse(std::string_view text, const std::string& source);
  /// Reads and parses a script file; throws std::runtime_error when it cannot be read or parsed.
  static std::vector<InputScriptAction> Load(const std::filesystem::path& path);
};

}  // namespace engine
