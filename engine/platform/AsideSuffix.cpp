/*
 * Formats the current UTC time to the second; calls within one second give equal text, and
 * failures give a fixed word.
 */
#include "engine/platform/AsideSuffix.h"

#include <chrono>
#include <ctime>

namespace engine {

std::string AsideSuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  if (::gmtime_r(&now, &utc) == nullptr) return "unknown-time";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc) == 0) return "unknown-time";
  return text;
}

}  // namespace engine
