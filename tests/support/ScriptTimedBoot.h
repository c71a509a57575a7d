#pragma once

#include <string>
#include <vector>

namespace testing_support {

/// The timed scripts and the seed-tuned races of the tests were taken on a boot whose analytics
/// stand-in answered its dependency check after 0.1 s and its remote-configuration fetch after
/// 0.5 s of real time, so the first scene after the boot opened at 1.63 s. These settings give
/// that boot again; the game's own stand-ins answer at the next frame.
inline std::vector<std::string> ScriptTimedBootSettings() {
  return {"analytics_dependency_seconds=0.1", "remote_config_fetch_seconds=0.5"};
}

/// The same settings as the game's command-line arguments.
inline std::vector<std::string> ScriptTimedBootArguments() {
  std::vector<std::string> args;
  for (const auto& setting : ScriptTimedBootSettings()) {
    args.push_back("--set");
    args.push_back(setting);
  }
  return args;
}

}  // namespace testing_support
