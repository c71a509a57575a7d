/*
 * Runs the game, or instead prints the usage or a balance run. Each mode returns before the next
 * is looked at, so help wins over balance, and balance leaves a script unread. Exit status 2 means
 * bad options, catalogue or script, 1 a run that threw.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/BalanceRun.h"
#include "app/GameOptions.h"
#include "app/GameRunner.h"
#include "engine/input/InputScriptParser.h"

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
  // Comes ahead of both the balance run and the game, so a faulty catalogue stops either one with
  // 2.
  if (options.catalogue) {
    if (auto fault = GameRunner::CheckCatalogue(*options.catalogue)) {
      std::cerr << "freezeline: " << *fault << "\n";
      return 2;
    }
  }
  if (options.balance) {
    try {
      return BalanceRun::Run(options, std::cout);
    } catch (const std::exception& e) {
      std::cerr << "freezeline: balance run stopped: " << e.what() << "\n";
      return 1;
    }
  }
  // Without a script option the runner gets this list empty.
  std::vector<engine::InputScriptAction> script;
  if (options.script) {
    try {
      script = engine::InputScriptParser::Load(*options.script);
    } catch (const std::exception& e) {
      std::cerr << "freezeline: " << e.what() << "\n";
      return 2;
    }
  }
  try {
    GameRunner runner(options, std::move(script));
    return runner.Run();
  } catch (const std::exception& e) {
    // Only start-up can get here (no data folder, say); the frame itself catches and logs.
    std::cerr << "freezeline: cannot start: " << e.what() << "\n";
    return 1;
  }
}
