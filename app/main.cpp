#include <iostream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  GameOptions options;
  try {
    options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const GameOptionsError& e) {
    std::cerr << "freezeline: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << GameOptions::Usage();
    return 0;
  }
  try {
    GameRunner runner(options);
    return runner.Run();
  } catch (const std::exception& e) {
    // Only start-up can get here (no data folder, say); the frame itself catches and logs.
    std::cerr << "freezeline: cannot start: " << e.what() << "\n";
    return 1;
  }
}
