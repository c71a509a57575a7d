#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

/// Opens links outside the app (the store page of a promoted app). Only http, https and market
/// links pass, so a campaign record can never make the device run another kind of handler. This
/// build launches nothing: it records the link, which the game and the tests can read back.
class Links {
public:
  /// Writes its lines to the log.
  explicit Links(Log& log) : log_(log) {}

  /// Opens the link when its scheme is http, https or market (any case) and it holds no spaces
  /// or control characters; otherwise logs a warning and does nothing. Returns whether it was
  /// accepted.
  bool OpenURL(std::string_view url);

  /// The last accepted link, as given; empty before the first.
  const std::string& LastOpened() const { return lastOpened_; }

  /// The reason a link is refused; empty when it is acceptable.
  static std::optional<std::string> Refusal(std::string_view url);

private:
  static std::string ForLog(std::string_view url);

  Log& log_;
  std::string lastOpened_;
};

}  // namespace engine
