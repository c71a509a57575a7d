/*
 * Concatenates once, at construction; a changed host needs a new URL.
 */
#include "src/services/URL.h"

URL::URL(const std::string& host)
    : ScreenURL(host + "/api/user/trackscreen"),
      LevelURL(host + "/api/user/event"),
      LogEvent(host + "/api/user/log"),
      OpenAppURL(host + "/api/user/trackads") {}
