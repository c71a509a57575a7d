#pragma once

#include <cstddef>

namespace engine {

class Settings;

/// The web layer's limits, from the settings "web_connect_timeout_seconds",
/// "web_timeout_seconds", "web_max_body_bytes" and "web_quit_grace_seconds".
struct WebOptions {
  double connectTimeoutSeconds = 10.0;       ///< to reach the host
  double timeoutSeconds = 30.0;              ///< for the whole request, redirects included each
  std::size_t maxBodyBytes = 64u << 20;      ///< a longer answer is an error, never cut short
  double quitGraceSeconds = 2.0;             ///< real seconds requests still in flight get at quit
  int maxRedirects = 5;                      ///< redirects followed before the request fails

  /// The defaults above, with each setting that is present and sensible in its place.
  static WebOptions FromSettings(const Settings& settings);
};

}  // namespace engine
