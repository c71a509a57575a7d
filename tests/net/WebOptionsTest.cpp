/*
 * Builds settings from lists of "name=value" overrides and checks which values WebOptions takes
 * over and which it turns down. A value that is turned down leaves its default in place and a
 * warning in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebOptions.h"
#include "engine/platform/Settings.h"

namespace {

TEST(WebOptionsTest, SettingsReplaceTheDefaultsOnlyWithSensibleValues) {
  struct Case {
    std::vector<std::string> set;
    double connect, total, grace;
    size_t body;
    bool warned;
  };
  // A grace time of 0 is taken, but a timeout of 0 is not. The default body limit is 64 << 20 =
  // 67108864 bytes.
  const std::vector<Case> cases = {
      {{}, 10.0, 30.0, 2.0, 64u << 20, false},
      {{"web_connect_timeout_seconds=2.5", "web_timeout_seconds=8", "web_max_body_bytes=1000",
        "web_quit_grace_seconds=0"},
       2.5, 8.0, 0.0, 1000, false},
      {{"web_timeout_seconds=0"}, 10.0, 30.0, 2.0, 64u << 20, true},
      {{"web_timeout_seconds=-3"}, 10.0, 30.0, 2.0, 64u << 20, true},
      {{"web_max_body_bytes=lots"}, 10.0, 30.0, 2.0, 64u << 20, true},
      {{"web_quit_grace_seconds=nan"}, 10.0, 30.0, 2.0, 64u << 20, true},
      {{"web_quit_grace_seconds=3600"}, 10.0, 30.0, 2.0, 64u << 20, true},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh log, so that a warning from one row can't count for the next.
    engine::Log log;
    engine::LogCapture capture(log);
    const engine::Settings settings(log, "/nonexistent/settings.json", c.set,
                                    [](const std::string&) { return std::nullopt; });
    const auto options = engine::WebOptions::FromSettings(settings);
    const std::string what = c.set.empty() ? "defaults" : c.set[0];
    EXPECT_DOUBLE_EQ(options.connectTimeoutSeconds, c.connect) << what;
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, c.total) << what;
    EXPECT_DOUBLE_EQ(options.quitGraceSeconds, c.grace) << what;
    EXPECT_EQ(options.maxBodyBytes, c.body) << what;
    EXPECT_EQ(capture.Contains("its default is kept"), c.warned) << what;
  }
}

}  // namespace
