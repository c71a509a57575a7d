// What a careless user or an attacker can leave in the data folder in place of a file: a FIFO, a
// link (to itself, to a device, to a file outside), something huge. Reads never block and never
// follow; writes never go through a planted link.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A read that blocks would hang the whole suite; give up on it loudly instead.
template <typename F>
void WithinTenSeconds(const char* what, F&& body) {
  auto done = std::async(std::launch::async, std::forward<F>(body));
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    std::fprintf(stderr, "%s: still blocked after 10 s\n", what);
    std::_Exit(1);
  }
  done.get();
}

enum class Plant { Fifo, Folder, SelfLink, DeviceLink, LinkToAFile, Huge };

void PlantAt(Plant plant, const fs::path& path) {
  switch (plant) {
    case Plant::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Plant::Folder: fs::create_directory(path); break;
    case Plant::SelfLink: fs::create_symlink(path.filename(), path); break;
    case Plant::DeviceLink: fs::create_symlink("/dev/zero", path); break;
    case Plant::LinkToAFile: {
      auto target = path;
      target += ".target";
      std::ofstream(target) << "{}";
      fs::create_symlink(target, path);
      break;
    }
    case Plant::Huge: {
      std::ofstream(path) << "";
      fs::resize_file(path, 1024 * 1024 + 1);  // a sparse file one byte past the data-folder limit
      break;
    }
  }
}

struct Case {
  const char* name;
  Plant plant;
  const char* error;
};

const Case kCases[] = {
    {"FIFO", Plant::Fifo, "is a FIFO, not a file"},
    {"folder", Plant::Folder, "is a folder, not a file"},
    {"link to itself", Plant::SelfLink, "is a symbolic link, not a file"},
    {"link to /dev/zero", Plant::DeviceLink, "is a symbolic link, not a file"},
    {"link to a file", Plant::LinkToAFile, "is a symbolic link, not a file"},
    {"one byte past 1 MiB", Plant::Huge, "is larger than 1048576 bytes"},
};

TEST(HostileFilesTest, DataFolderReadsRefuseAtOnceWhatIsNotASmallRegularFile) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    tests::TempFolder temp;
    const auto path = temp.Path() / "data.dat";
    PlantAt(c.plant, path);
    WithinTenSeconds(c.name, [&] {
      const FileRead read = ReadFile(path, DataFileLimits());
      EXPECT_FALSE(read.bytes);
      EXPECT_EQ(read.error, c.error);
    });
  }
}

TEST(HostileFilesTest, AssetReadsFollowLinksButRefuseDevicesAndFifos) {
  tests::TempFolder temp;
  PlantAt(Plant::DeviceLink, temp.Path() / "zero");
  PlantAt(Plant::Fifo, temp.Path() / "fifo");
  PlantAt(Plant::LinkToAFile, temp.Path() / "linked");
  WithinTenSeconds("asset reads", [&] {
    EXPECT_EQ(ReadFile(temp.Path() / "zero").error, "is a device, not a file");
    EXPECT_EQ(ReadFile(temp.Path() / "fifo").error, "is a FIFO, not a file");
    EXPECT_EQ(ReadWholeFile(temp.Path() / "linked"), "{}");
  });
}

// The preference store and the device id live beside the save and are read at every start.
TEST(HostileFilesTest, PreferencesAndDeviceIdInPlaceOfAFileAreSetAsideAndTheStartGoesOn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    tests::TempFolder temp;
    PlantAt(c.plant, temp.Path() / PlayerPrefs::kFileName);
    PlantAt(c.plant, temp.Path() / Device::kFileName);
    Log log;
    LogCapture capture(log);
    WithinTenSeconds(c.name, [&] {
      PlayerPrefs prefs(log, temp.Path());
      EXPECT_FALSE(prefs.HasKey("FIRST_DOWNLOAD"));
      prefs.SetInt("FIRST_DOWNLOAD", 1);
      EXPECT_TRUE(prefs.Save());
      EXPECT_TRUE(Device::IsIdentifier(Device(log, temp.Path(), "1").Identifier()));
    });
    EXPECT_TRUE(capture.Contains(std::string("prefs.json is damaged (") + c.error + ")"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp.Path() / PlayerPrefs::kFileName)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp.Path() / Device::kFileName)));
  }
}

TEST(HostileFilesTest, APlantedTemporaryLinkIsReplacedNotWrittenThrough) {
  tests::TempFolder temp;
  const auto outside = temp.Path() / "outside.txt";
  std::ofstream(outside) << "not the game's";
  const auto save = temp.Path() / "data.dat";
  fs::create_symlink(outside, temp.Path() / "data.dat.tmp");

  WriteFileAtomically(save, "new save", true);
  EXPECT_EQ(Bytes(outside), "not the game's");
  EXPECT_EQ(Bytes(save), "new save");
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp.Path() / "data.dat.tmp")));
}

TEST(HostileFilesTest, AWriteOverALinkToItselfReplacesTheLink) {
  tests::TempFolder temp;
  const auto save = temp.Path() / "data.dat";
  PlantAt(Plant::SelfLink, save);
  EXPECT_NO_THROW(WriteFileAtomically(save, "new save", true));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
  EXPECT_EQ(Bytes(save), "new save");
  // A link is never kept as the backup: it holds nothing of the player's.
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp.Path() / "data.dat.bak")));
}

// Out-of-range numbers are not parse errors, and their message quotes the value.
TEST(HostileFilesTest, ASettingsFileWithAnUnrepresentableNumberIsAWarningThatNamesNoValue) {
  tests::TempFolder temp;
  const auto file = temp.Path() / "settings.json";
  std::ofstream(file) << R"({"application_id":1e400,"campaign_host":"h.example"})";
  Log log;
  LogCapture capture(log);
  std::optional<Settings> settings;
  ASSERT_NO_THROW(settings.emplace(log, file, std::vector<std::string>{},
                                   [](const std::string&) { return std::optional<std::string>(); }));
  EXPECT_FALSE(settings->Get("campaign_host"));
  EXPECT_TRUE(capture.Contains("holds a value JSON cannot represent; no settings read from it"));
  EXPECT_FALSE(capture.Contains("1e400"));
  EXPECT_FALSE(capture.Contains("h.example"));
}

}  // namespace
}  // namespace engine
