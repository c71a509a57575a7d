// The save path when the disk misbehaves: every system call of a save failing in turn, a save
// replaced by a link, a FIFO or a huge file, and saves damaged inside a key name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "src/state/ObjectStreamString.h"
#include "src/state/SaveFileStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

GameData Progress(int gems, int level) {
  GameData data;
  data.Gem = gems;
  data.Level = level;
  data.CurrentEXP = 7;
  data.UnlockChar = {0, 3, 5};
  data.SaveTime = 800000000.5;
  return data;
}

class SaveFileStoreFaultTest : public ::testing::Test {
protected:
  engine::tests::TempFolder temp_;
  engine::Log log_;
  engine::LogCapture capture_{log_};
  SaveFileStore store_{temp_.Path(), log_};

  std::optional<GameData> LoadAfresh() { return SaveFileStore(temp_.Path(), log_).Load(); }
};

// A save of a short record is eight calls: open, write, fsync, close, the backup's link, rename,
// and the folder's open and fsync. Short writes split the write into many.
TEST_F(SaveFileStoreFaultTest, EachCallOfASaveFailingInTurnLeavesThePreviousSaveWhole) {
  struct Case {
    const char* name;
    int error;
    size_t shortWrite;
    int calls;
  };
  const Case cases[] = {
      {"EIO", EIO, 0, 8},
      {"ENOSPC", ENOSPC, 0, 8},
      {"EDQUOT in 40-byte writes", EDQUOT, 40, 12},  // the 174-byte save is five writes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameData before = Progress(50, 4), after = Progress(60, 5);
    int failedSaves = 0, call = 1;
    for (;; ++call) {
      SCOPED_TRACE("failing call " + std::to_string(call));
      fs::remove_all(temp_.Path());
      fs::create_directories(temp_.Path());
      store_.Save(before);
      engine::WriteFaults faults;
      faults.failCall = call;
      faults.error = c.error;
      faults.shortWrite = c.shortWrite;
      store_.SetWriteFaults(&faults);
      bool thrown = false;
      try {
        store_.Save(after);
      } catch (const std::runtime_error&) {
        thrown = true;
      }
      store_.SetWriteFaults(nullptr);
      EXPECT_FALSE(fs::exists(temp_.Path() / "data.dat.tmp"));
      // A failure the caller is told of keeps the previous save; one after the rename has the new.
      EXPECT_EQ(LoadAfresh(), thrown ? before : after);
      failedSaves += thrown;
      if (faults.calls < call) break;
    }
    EXPECT_EQ(call - 1, c.calls);
    EXPECT_GE(failedSaves, 5);
  }
}

TEST_F(SaveFileStoreFaultTest, ASaveReplacedByALinkToItselfIsSetAsideAndSavingGoesOn) {
  store_.Save(Progress(50, 4));
  store_.Save(Progress(60, 5));
  fs::remove(store_.DataPath());
  fs::create_symlink("data.dat", store_.DataPath());

  EXPECT_EQ(store_.Load(), Progress(50, 4));
  EXPECT_TRUE(capture_.Contains("could not read data.dat: it is a symbolic link, not a file"));
  EXPECT_NO_THROW(store_.Save(Progress(70, 6)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store_.DataPath())));
  EXPECT_EQ(LoadAfresh(), Progress(70, 6));
}

TEST_F(SaveFileStoreFaultTest, AFifoInPlaceOfTheSaveIsSetAsideWithoutWaiting) {
  store_.Save(Progress(50, 4));
  store_.Save(Progress(60, 5));
  fs::remove(store_.DataPath());
  ASSERT_EQ(::mkfifo(store_.DataPath().c_str(), 0644), 0);
  EXPECT_EQ(store_.Load(), Progress(50, 4));
  EXPECT_TRUE(capture_.Contains("could not read data.dat: it is a FIFO, not a file"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store_.DataPath())));
}

// One flipped bit inside a key name leaves valid JSON whose key is "missing": it would read as the
// field's default (no gems, level 1) although the backup holds the progress before the last save.
TEST_F(SaveFileStoreFaultTest, ABitFlippedInAnyKeyNameGivesTheWholeBackupNotADefault) {
  const GameData previous = Progress(50, 4), latest = Progress(60, 5);
  store_.Save(previous);
  store_.Save(latest);
  const std::string good = ReadBytes(store_.DataPath()), backup = ReadBytes(store_.BackupPath());
  const std::string text = ObjectStreamString::Read(good);
  const size_t textStart = good.find(text);
  int flips = 0;
  for (const char* key : kGameDataKeys) {
    const size_t at = textStart + text.find("\"" + std::string(key) + "\"") + 1;
    for (size_t i = at; i < at + std::string(key).size(); ++i) {
      for (int bit = 0; bit < 8; ++bit) {
        std::string damaged = good;
        damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
        for (const auto& entry : fs::directory_iterator(temp_.Path())) fs::remove(entry.path());
        WriteBytes(store_.DataPath(), damaged);
        WriteBytes(store_.BackupPath(), backup);
        const auto loaded = LoadAfresh();
        ASSERT_TRUE(loaded) << key << " byte " << i << " bit " << bit;
        EXPECT_TRUE(*loaded == latest || *loaded == previous) << key << " byte " << i << " bit " << bit;
        flips += *loaded == previous;
      }
    }
  }
  // Most flips break the UTF-8 or the JSON; the rest leave a key missing. None reads as defaults.
  EXPECT_GT(flips, 0);
}

TEST_F(SaveFileStoreFaultTest, ASaveLackingKeysWithoutAWholeBackupKeepsWhatItHolds) {
  const std::string json = R"({"Gem":75,"SaveTime":0.0,"Level":3,"CurrentChar":0,"UnlockChar":[0]})";
  WriteBytes(store_.DataPath(), ObjectStreamString::Write(json));
  const auto loaded = store_.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Gem, 75);
  EXPECT_EQ(loaded->Level, 3);
  EXPECT_TRUE(capture_.Contains(
      "data.dat lacks isBuyRemoveAds, CountShowFull, AdsChar, CurrentEXP; no whole backup, so those take their "
      "defaults"));
  EXPECT_TRUE(fs::exists(store_.DataPath()));
}

}  // namespace
