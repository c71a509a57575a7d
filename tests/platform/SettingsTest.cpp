/*
 * Builds Settings from a JSON file, a map in place of the real environment and a list of key=value
 * arguments, then checks which source wins and what gets logged. Arguments beat the environment,
 * which beats the file, and an empty result counts as no value. The log may name keys and files
 * but must not repeat values. The fixture supplies the file, the environment lookup and a log
 * search.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
  std::filesystem::path File(const std::string& text) const {
    const auto path = temp.Path() / "settings.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The lookup captures the fixture by pointer, so it must not outlive the test. An absent name
  // gives nullopt, which differs from a name set to empty text.
  Settings::Environment Env() const {
    return [this](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
  }
  bool LogMentions(const LogCapture& capture, const std::vector<std::string>& values) const {
    for (const auto& value : values) {
      if (capture.Contains(value)) return true;
    }
    return false;
  }

  tests::TempFolder temp;
  Log log;
  std::map<std::string, std::string> env;
};

TEST_F(SettingsTest, CommandLineBeatsEnvironmentBeatsFile) {
  const auto file = File(R"({"application_id":"file-id","campaign_host":"file-host",
                             "event_api_host":"file-api","extraKey":"file-extra"})");
  env["FREEZELINE_CAMPAIGN_HOST"] = "env-host";
  env["FREEZELINE_EVENT_API_HOST"] = "env-api";
  env["FREEZELINE_EXTRA_KEY"] = "env-extra";
  env["FREEZELINE_MEDIATION_APP_KEY"] = "env-key";
  LogCapture capture(log);
  // The split is at the first '=', so the address keeps its own "=1".
  Settings settings(log, file, {"event_api_host=cli-api", "remote_config_url=https://cli/x=1"}, Env());
  EXPECT_EQ(settings.Get("application_id"), "file-id");
  EXPECT_EQ(settings.Get("campaign_host"), "env-host");
  EXPECT_EQ(settings.Get("event_api_host"), "cli-api");
  EXPECT_EQ(settings.Get("extraKey"), "env-extra");
  EXPECT_EQ(settings.Get("mediation_app_key"), "env-key");
  EXPECT_EQ(settings.Get("remote_config_url"), "https://cli/x=1");
  EXPECT_FALSE(settings.Get("unknown"));
  // Nothing to report: the keys that other tests see listed as missing all have a value here.
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SettingsTest, NoValueEverReachesTheLog) {
  const std::vector<std::string> values = {"s3cr3t-file", "s3cr3t-env", "s3cr3t-cli", "s3cr3t-typo",
                                           "s3cr3t-broken"};
  env["FREEZELINE_CAMPAIGN_HOST"] = "s3cr3t-env";
  LogCapture capture(log);
  // Planted values arrive by file, environment and argument, and also in arguments with no '=' or
  // no key, where a message quoting its input would show them. As 7 is refused for not being a
  // string, mediation_app_key joins remote_config_url in the missing list.
  Settings good(log, File(R"({"application_id":"s3cr3t-file","mediation_app_key":7})"),
                {"event_api_host=s3cr3t-cli", "s3cr3t-typo", "=s3cr3t-typo"}, Env());
  Settings broken(log, File(R"({"application_id":"s3cr3t-broken)"), {}, Env());
  Settings notObject(log, File(R"(["s3cr3t-broken"])"), {}, Env());
  EXPECT_FALSE(capture.Entries().empty());
  EXPECT_FALSE(LogMentions(capture, values));
  EXPECT_TRUE(capture.Contains("'mediation_app_key' is not a string"));
  EXPECT_TRUE(capture.Contains("no value for mediation_app_key, remote_config_url"));
}

TEST_F(SettingsTest, MissingOrMalformedFileGivesWarningAndNoValues) {
  // The first two and the last fail to parse (empty text, an unclosed object, a trailing comma);
  // the array and null parse but are not objects.
  const std::vector<std::string> files = {"", "{", "[]", "null", "{\"application_id\":\"a\",}"};
  for (const auto& text : files) {
    LogCapture capture(log);
    Settings settings(log, File(text), {}, Env());
    EXPECT_FALSE(settings.Get("application_id")) << text;
    EXPECT_TRUE(capture.Contains("settings.json is not")) << text;
  }
  LogCapture capture(log);
  Settings missing(log, temp.Path() / "absent.json", {}, Env());
  EXPECT_TRUE(capture.Contains("absent.json not found"));
  for (const auto& entry : capture.Entries()) EXPECT_EQ(entry.level, LogLevel::Warning);
}

TEST_F(SettingsTest, EmptyValueCountsAsMissingAndCanClearAnother) {
  // Set but empty still overrides the file's "h", so a machine can switch off a value the file
  // gives.
  env["FREEZELINE_CAMPAIGN_HOST"] = "";
  Settings settings(log, File(R"({"application_id":"","campaign_host":"h"})"), {}, Env());
  EXPECT_FALSE(settings.Get("application_id"));
  EXPECT_FALSE(settings.Get("campaign_host"));
}

TEST_F(SettingsTest, ShippedFileGivesTheLocalIdsAndLeavesTheHostsToTheMachine) {
  LogCapture capture(log);
  Settings settings(log, std::filesystem::path(FREEZELINE_ASSETS_DIR) / "settings.json", {}, Env());
  // The ids are those of the local SDK stand-ins; hosts and addresses are set per machine.
  EXPECT_EQ(settings.Get(Settings::kApplicationId).value_or("").size(), 24u);
  EXPECT_EQ(settings.Get(Settings::kMediationAppKey).value_or("").size(), 9u);
  // One entry covers all the missing keys together.
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].text, "Settings: no value for campaign_host, event_api_host, remote_config_url");
}

TEST(SettingsEnvironmentNameTest, KeysBecomeUpperSnakeCase) {
  // An underscore goes before a capital inside a name, so api2Host gives API2_HOST, and '.' and
  // '-' each become one.
  const std::pair<const char*, const char*> cases[] = {
      {"application_id", "FREEZELINE_APPLICATION_ID"},
      {"remoteConfigUrl", "FREEZELINE_REMOTE_CONFIG_URL"},
      {"api2Host", "FREEZELINE_API2_HOST"},
      {"a.b-c", "FREEZELINE_A_B_C"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name) << key;
}

}  // namespace
}  // namespace engine
