/*
 * Turns the graphics setting into a quality level and back. Matching is exact, so "Low" with a
 * capital is warned about and gives high.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/core/Log.h"

namespace engine {

GraphicsQuality ParseGraphicsQuality(const std::optional<std::string>& value, Log& log) {
  if (!value || *value == "high") return GraphicsQuality::High;
  if (*value == "low") return GraphicsQuality::Low;
  log.Warning("settings: graphics must be low or high; drawing at high");
  return GraphicsQuality::High;
}

const char* GraphicsQualityName(GraphicsQuality quality) {
  return quality == GraphicsQuality::Low ? "low" : "high";
}

}  // namespace engine
