// An input script as any text: it parses or is refused with a message, and every time it gives
// is finite and never goes backwards.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/input/InputScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto actions = engine::InputScriptParser::Parse(text, "fuzz");
    double previous = 0.0;
    for (const auto& action : actions) {
      if (!std::isfinite(action.time) || action.time < previous || !std::isfinite(action.seconds)) std::abort();
      previous = action.time;
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
