#pragma once

#include <optional>
#include <string>

namespace engine {

class Log;

/// How much the renderer draws, for the device it runs on. Low leaves out the expensive passes
/// (the shadow map and the sky) so weak devices keep their frame rate; the scene is the same.
enum class GraphicsQuality { Low, High };

/// The setting "graphics": "low" or "high"; missing means high. Any other value is logged as a
/// warning and gives high.
GraphicsQuality ParseGraphicsQuality(const std::optional<std::string>& value, Log& log);

/// "low" or "high".
const char* GraphicsQualityName(GraphicsQuality quality);

}  // namespace engine
