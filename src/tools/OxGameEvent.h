#pragma once

#include <string>
#include <utility>

namespace Oxwelle::Tools {

/// A named game event ("GameStart", "LevelEnd", ...) for the OxEventManager bus.
struct OxGameEvent {
  explicit OxGameEvent(std::string newName) : EventName(std::move(newName)) {}

  std::string EventName;
};

}  // namespace Oxwelle::Tools
