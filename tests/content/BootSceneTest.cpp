/*
 * Boots the whole game without a window in a temporary data folder and checks which scenes open,
 * what is saved and how a damaged save is handled. Most checks read the JSON report written by the
 * run; a second boot in the same folder stands for a relaunch and finds the first one's save.
 * Expected save files are built byte by byte, so they can be compared with the real file or
 * planted as a backup. The last test keeps the runner itself, because it looks at live objects
 * after the run.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "src/services/APIController.h"
#include "src/services/QRVAdsController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHttpServer.h"

namespace {

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Boots the game headless in a data folder for a few seconds and returns its report.
nlohmann::json Boot(const std::filesystem::path& data, double seconds = 3.0) {
  GameOptions options;
  options.headless = true;
  options.seconds = seconds;
  options.dataDir = data.string();
  options.report = (data / "report.json").string();
  GameRunner runner(options);
  // This is an expectation and not an assertion because a fatal assertion needs a function that
  // returns void. The report is read only after the run has returned.
  EXPECT_EQ(runner.Run(), 0);
  std::ifstream in(*options.report);
  return nlohmann::json::parse(in);
}

// The order is that of the report, so {0, 2} means scene 0 followed by scene 2.
std::vector<int> ScenesOf(const nlohmann::json& report) {
  std::vector<int> scenes;
  for (const auto& s : report["scenes"]) scenes.push_back(s["index"]);
  return scenes;
}

bool Logged(const nlohmann::json& report, const std::string& level, const std::string& fragment) {
  for (const auto& line : report["log"])
    if (line["level"] == level && line["text"].get<std::string>().find(fragment) != std::string::npos)
      return true;
  return false;
}

// The save file as the format lays it out, assembled byte by byte.
std::string ExpectedSave(const std::string& json) {
  // The length is passed explicitly because the bytes contain zeros; without it the string would
  // end at the first one.
  std::string bytes("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  bytes += std::string("\x06\x01\x00\x00\x00", 5);
  size_t n = json.size();
  // The text length is written seven bits at a time, lowest first, with the high bit set while
  // more bytes follow. A length of 200 gives 0xC8 and then 0x01; a length below 128 takes one
  // byte.
  do {
    unsigned char b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    bytes += static_cast<char>(b);
  } while (n);
  return bytes + json + '\x0b';
}

// Without a save the game goes from scene 0 to the race, scene 2; with one it goes to home, scene
// 1.
TEST(BootSceneTest, FirstLaunchSavesTheDefaultRecordAndOpensTheRaceThenHomeAfter) {
  engine::tests::TempFolder data;
  const auto first = Boot(data.Path());
  EXPECT_EQ(ScenesOf(first), (std::vector<int>{0, 2}));

  const std::string saved = ReadBytes(data.Path() / "data.dat");
  std::smatch m;
  const std::string text(saved.begin(), saved.end());
  // The save time differs between runs, so it is taken from the file and put into the expected
  // text; the rest must match byte for byte, including the order of the fields. The match refers
  // into text, which must therefore outlive it.
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"("SaveTime":([0-9.eE+-]+),)")));
  const std::string json = std::string(R"({"Gem":0,"SaveTime":)") + m[1].str() +
                           R"(,"Level":1,"CurrentChar":0,"UnlockChar":[0],"isBuyRemoveAds":false,)" +
                           R"("CountShowFull":0,"AdsChar":-1,"CurrentEXP":0})";
  EXPECT_EQ(saved, ExpectedSave(json));

  const auto second = Boot(data.Path());
  EXPECT_EQ(ScenesOf(second), (std::vector<int>{0, 1}));
}

TEST(BootSceneTest, TheRaceOpensOneSecondAfterTheSaveIsRead) {
  engine::tests::TempFolder data;
  const auto report = Boot(data.Path());
  ASSERT_EQ(report["scenes"].size(), 2u);
  // LoadLocalData runs when the remote configuration answers; the hand-off follows 60 frames on.
  const int loadFrame = report["scenes"][1]["frame"];
  EXPECT_GT(loadFrame, 60);
  EXPECT_TRUE(Logged(report, "info", "LoadLocalData"));
}

TEST(BootSceneTest, ADamagedSaveIsSetAsideAndTheBackupBoots) {
  // The truncated case keeps 20 bytes, which ends inside the 22 fixed bytes that come before the
  // text length, so none of the JSON is left.
  const std::pair<const char*, std::string> damages[] = {
      {"zero length", ""},
      {"random bytes", std::string("\x13\x99\x07garbage\xff\x00tail", 17)},
      {"null json", ExpectedSave("null")},
      {"truncated", ExpectedSave(R"({"Gem":5})").substr(0, 20)},
  };
  for (const auto& [name, bytes] : damages) {
    SCOPED_TRACE(name);
    // Each case gets its own folder, so a file set aside by one cannot satisfy the check of the
    // next.
    engine::tests::TempFolder data;
    Boot(data.Path(), 2.0);  // a first launch, so that a save exists
    // The previous good save holds the player's gems; then the save itself is damaged.
    std::ofstream(data.Path() / "data.dat.bak", std::ios::binary) << ExpectedSave(R"({"Gem":777,"Level":4})");
    // The temporary stream closes at the end of the statement, so the damage is on disk before the
    // next boot reads it.
    std::ofstream(data.Path() / "data.dat", std::ios::binary | std::ios::trunc) << bytes;
    const auto report = Boot(data.Path());
    // The values 777 and 4 exist only in the backup, so seeing them proves that it was the file
    // loaded.
    EXPECT_EQ(report["gameData"]["Gem"], 777);
    EXPECT_EQ(report["gameData"]["Level"], 4);
    EXPECT_EQ(ScenesOf(report), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Logged(report, "error", ""));
    bool setAside = false;
    // Only the start of the name is compared, because the rest of it is not fixed here.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
      setAside |= entry.path().filename().string().rfind("data.dat.corrupt-", 0) == 0;
    EXPECT_TRUE(setAside);
  }
}

// With no backup to fall back on, the game starts as on a first launch: no gems, level 1 and the
// race scene.
TEST(BootSceneTest, ADamagedSaveWithoutBackupBootsAFreshRecord) {
  engine::tests::TempFolder data;
  std::ofstream(data.Path() / "data.dat", std::ios::binary) << "not a save";
  const auto report = Boot(data.Path());
  EXPECT_EQ(report["gameData"]["Gem"], 0);
  EXPECT_EQ(report["gameData"]["Level"], 1);
  EXPECT_EQ(ScenesOf(report), (std::vector<int>{0, 2}));
}

TEST(BootSceneTest, TheServicesObjectCarriesTheEventClientAndTheCampaignProviderIntoTheRace) {
  // The server is declared before the runner and so is destroyed after it, which keeps it
  // reachable for requests made while the game shuts down.
  testing_support::TestHttpServer server;
  // The icon address is built when the request arrives, by which time the server is running and
  // knows its own address.
  server.Server().Get("/api/camp/get", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":200,"result":[{"id":"c1","pknId":"","targetUrl":"https://store.example/c1",)"
                    R"("arrImages":[{"type":"1","url":")" + server.Url("/icon") +
                        R"(","name":"c1_icon.png","targetUrl":"","id":""}],"time":3}]})",
                    "application/json");
  });
  server.Server().Get("/icon", [](const httplib::Request&, httplib::Response& res) { res.set_content("icon", "image/png"); });
  server.Start();
  engine::tests::TempFolder data;
  GameOptions options;
  options.headless = true;
  options.seconds = 3.0;
  options.dataDir = data.Path().string();
  options.settings = {"campaign_host=" + server.Url("")};
  GameRunner runner(options);
  ASSERT_EQ(runner.Run(), 0);
  // The race scene is up, and the boot's services still are.
  EXPECT_EQ(runner.GetEngine().ActiveSceneIndex(), 2);
  ASSERT_NE(QRVAdsController::Instance(), nullptr);
  EXPECT_NE(APIController::Instance(), nullptr);
  // Both services sit on one object that was created at boot and survived the change to the race
  // scene.
  EXPECT_EQ(&QRVAdsController::Instance()->gameObject(), &APIController::Instance()->gameObject());
  // The campaign was fetched and its icon cached, at the latest in the time given at quit.
  std::ifstream icon(data.Path() / "c1_icon.png", std::ios::binary);
  // The icon is stored in the data folder under the name given by the campaign, with the bytes the
  // server sent.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(icon), {}), "icon");
  EXPECT_EQ(QRVAdsController::Instance()->GetAdsElementWithType("1").size(), 1u);
}

}  // namespace
