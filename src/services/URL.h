#pragma once

#include <string>

/// The player event API's four addresses: its host (a setting) followed by fixed paths.
struct URL {
  URL() = default;
  /// The addresses under host, a base address without a trailing "/".
  explicit URL(const std::string& host);

  std::string ScreenURL;   ///< host + "/api/user/trackscreen"; not used by this game
  std::string LevelURL;    ///< host + "/api/user/event"; level results
  std::string LogEvent;    ///< host + "/api/user/log"; not used by this game
  std::string OpenAppURL;  ///< host + "/api/user/trackads"; not used by this game
};
