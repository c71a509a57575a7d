/*
 * Starts the level editor: parses the options, runs their commands on one course, then opens a
 * window on it unless headless. Bad options exit with 2, exceptions after parsing with 1.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/editor/EditorCommands.h"
#include "app/editor/EditorCourse.h"
#include "app/editor/EditorOptions.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/LevelEditor.h"

int main(int argc, char** argv) {
  EditorOptions options;
  try {
    options = EditorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const EditorOptionsError& e) {
    std::cerr << "freezeline-editor: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << EditorOptions::Usage();
    return 0;
  }
  try {
    EditorCourse course;
    LevelEditor editor(course);
    const int code = EditorCommands::Run(options, editor, std::cout, std::cerr);
    // Headless, the commands' code is the exit status; otherwise it is dropped and the window's
    // result counts.
    if (options.headless) return code;
    return EditorWindow(options, course, editor).Run();
  } catch (const std::exception& e) {
    std::cerr << "freezeline-editor: cannot start: " << e.what() << "\n";
    return 1;
  }
}
