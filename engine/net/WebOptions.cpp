#include "engine/net/WebOptions.h"

#include "engine/platform/Settings.h"

namespace engine {

WebOptions WebOptions::FromSettings(const Settings& settings) {
  WebOptions options;
  // Time-outs of zero would mean "never" to libcurl: the smallest accepted is a millisecond.
  if (auto v = settings.GetNumber("web_connect_timeout_seconds", 0.001, 3600)) options.connectTimeoutSeconds = *v;
  if (auto v = settings.GetNumber("web_timeout_seconds", 0.001, 3600)) options.timeoutSeconds = *v;
  if (auto v = settings.GetNumber("web_max_body_bytes", 1, 1 << 30)) options.maxBodyBytes = static_cast<std::size_t>(*v);
  if (auto v = settings.GetNumber("web_quit_grace_seconds", 0, 60)) options.quitGraceSeconds = *v;
  return options;
}

}  // namespace engine
