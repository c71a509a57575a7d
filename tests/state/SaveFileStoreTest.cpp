/*
 * Exercises saving and loading a game record against real files in a temporary folder. Tests put
 * chosen bytes at the data and backup paths, or let the store write them, then check what Load
 * returns, which files remain and what was logged. The central path is recovery: an unreadable
 * save is set aside under a new name, the backup is loaded in its place and copied back, and with
 * neither readable Load gives no record. Expected bytes mostly come from the store's own Encode,
 * with one test pinning the format literally.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/state/ObjectStreamString.h"
#include "src/state/SaveFileStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A missing file also yields an empty string, so a test for absence must use fs::exists instead.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Opening creates the file even when bytes is empty, which is how the zero-length save comes
// about.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Files moved aside as unreadable, by name.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

// Records differ only in gems, so the count tells which save was loaded. The half second in
// SaveTime is exact in binary and can be compared with ==.
GameData Progress(int gems) {
  GameData data;
  data.Gem = gems;
  data.Level = 4;
  data.UnlockChar = {0, 3};
  data.SaveTime = 800000000.5;
  return data;
}

// Gives the text Decode throws for these bytes, so log checks follow its wording without copying
// it; empty when decoding succeeds.
std::string Message(const std::string& bytes) {
  try {
    SaveFileStore::Decode(bytes);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

class SaveFileStoreTest : public ::testing::Test {
protected:
  // Declaration order matters: capture_ is built from log_, and store_ from both temp_ and log_.
  engine::tests::TempFolder temp_;
  engine::Log log_;
  engine::LogCapture capture_{log_};
  SaveFileStore store_{temp_.Path(), log_};
};

TEST_F(SaveFileStoreTest, DefaultRecordHasTheseExactBytes) {
  const std::string json =
      R"({"Gem":0,"SaveTime":0.0,"Level":1,"CurrentChar":0,"UnlockChar":[0],"isBuyRemoveAds":false,)"
      R"("CountShowFull":0,"AdsChar":-1,"CurrentEXP":0})";
  // The two bytes after the header encode this length, low seven bits first: 136 = 8 + 1 * 128,
  // giving 88 01. Changing the JSON means changing both.
  ASSERT_EQ(json.size(), 136u);
  const char header[] = {0x00, 0x01, 0x00, 0x00, 0x00, '\xFF', '\xFF', '\xFF', '\xFF', 0x01, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00,   0x06,   0x01,   0x00,   0x00, 0x00};
  // The explicit size is needed because the header starts with a zero byte, where a plain C string
  // would end.
  const std::string expected = std::string(header, sizeof header) + "\x88\x01" + json + "\x0B";

  store_.Save(GameData());
  EXPECT_EQ(store_.DataPath(), temp_.Path() / "data.dat");
  EXPECT_EQ(ReadBytes(store_.DataPath()), expected);
}

TEST_F(SaveFileStoreTest, MissingFileIsNoSaveAndLogsNothing) {
  EXPECT_FALSE(store_.Load().has_value());
  EXPECT_TRUE(capture_.Entries().empty());
  EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

// The first save has nothing to back up; the second must leave the first one's exact bytes as the
// backup.
TEST_F(SaveFileStoreTest, SavedRecordLoadsBackAndThePreviousSaveIsTheBackup) {
  store_.Save(Progress(10));
  EXPECT_FALSE(fs::exists(store_.BackupPath()));
  store_.Save(Progress(20));
  EXPECT_EQ(ReadBytes(store_.BackupPath()), SaveFileStore::Encode(Progress(10)));
  EXPECT_EQ(store_.Load(), Progress(20));
  EXPECT_TRUE(capture_.Entries().empty());
}

// The tail of the longer record stays after the shorter one, so loading must stop at the record's
// end. The next save must drop that tail.
TEST_F(SaveFileStoreTest, SaveWrittenOverALongerOneStillLoads) {
  GameData longer = Progress(5);
  longer.UnlockChar = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  const std::string shorter = SaveFileStore::Encode(Progress(7));
  std::string onDisk = SaveFileStore::Encode(longer);
  ASSERT_GT(onDisk.size(), shorter.size());
  onDisk.replace(0, shorter.size(), shorter);  // the in-place write of earlier versions
  WriteBytes(store_.DataPath(), onDisk);
  EXPECT_EQ(store_.Load(), Progress(7));

  store_.Save(Progress(8));
  EXPECT_EQ(ReadBytes(store_.DataPath()), SaveFileStore::Encode(Progress(8)));
}

struct Damage {
  const char* name;
  std::string bytes;
};

// Tests pick entries 0 and 2 by index, so keep the order. The fixed seed makes repeated calls
// return the same bytes. Cases built with Write have a valid wrapper, so only the JSON inside is
// at fault.
std::vector<Damage> Damages() {
  const std::string good = SaveFileStore::Encode(Progress(1));
  std::string random(97, '\0');
  engine::Random rng(42);
  for (char& byte : random) byte = static_cast<char>(rng.Range(0, 256));
  return {
      {"zero length", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"random bytes", random},
      {"JSON null", ObjectStreamString::Write("null")},
      {"UnlockChar null", ObjectStreamString::Write(R"({"UnlockChar":null})")},
      {"wrong type", ObjectStreamString::Write(R"({"Gem":"lots"})")},
      {"malformed JSON", ObjectStreamString::Write(R"({"Gem":1)")},
      {"root not a string", good.substr(0, 17) + "\x0A\x0B"},
  };
}

TEST_F(SaveFileStoreTest, DamagedSaveIsMovedAsideAndTheBackupUsed) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    // One fixture serves all the cases, so files and log entries from the last one must go before
    // the counts below mean anything.
    for (const auto& entry : fs::directory_iterator(temp_.Path())) fs::remove(entry.path());
    capture_.Clear();
    WriteBytes(store_.DataPath(), damage.bytes);
    WriteBytes(store_.BackupPath(), SaveFileStore::Encode(Progress(33)));

    EXPECT_EQ(store_.Load(), Progress(33));
    EXPECT_TRUE(capture_.Has(engine::LogLevel::Error, Message(damage.bytes)));
    const auto aside = AsideFiles(temp_.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind("data.dat.corrupt-", 0), 0u);
    EXPECT_EQ(ReadBytes(aside[0]), damage.bytes);
    // The good backup is copied back, so the next launch finds a whole save even if nothing saves.
    EXPECT_EQ(ReadBytes(store_.DataPath()), SaveFileStore::Encode(Progress(33)));
    EXPECT_EQ(ReadBytes(store_.BackupPath()), SaveFileStore::Encode(Progress(33)));
  }
}

// An empty file counts as damaged, unlike a missing one, so it is moved aside and logged. With a
// damaged backup, two files are set aside and two errors expected.
TEST_F(SaveFileStoreTest, DamagedSaveWithoutAGoodBackupGivesNoSaveAndKeepsBoth) {
  const std::string bad = Damages()[2].bytes;
  struct Case {
    const char* name;
    bool badBackup;
  };
  for (const Case c : {Case{"no backup", false}, Case{"damaged backup", true}}) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(temp_.Path())) fs::remove(entry.path());
    capture_.Clear();
    WriteBytes(store_.DataPath(), Damages()[0].bytes);
    if (c.badBackup) WriteBytes(store_.BackupPath(), bad);

    EXPECT_FALSE(store_.Load().has_value());
    EXPECT_FALSE(fs::exists(store_.DataPath()));
    EXPECT_FALSE(fs::exists(store_.BackupPath()));
    EXPECT_EQ(AsideFiles(temp_.Path()).size(), c.badBackup ? 2u : 1u);
    EXPECT_TRUE(capture_.Has(engine::LogLevel::Error, Message("")));
    if (c.badBackup) {
      EXPECT_TRUE(capture_.Has(engine::LogLevel::Error, Message(bad)));
    }

    // The fresh record the caller then saves does not replace anything that was moved aside.
    store_.Save(GameData());
    EXPECT_EQ(store_.Load(), GameData());
    EXPECT_EQ(AsideFiles(temp_.Path()).size(), c.badBackup ? 2u : 1u);
  }
}

// A missing save alone does not mean a new game: the backup is tried first and then restored as
// the main file.
TEST_F(SaveFileStoreTest, MissingSaveWithAGoodBackupUsesTheBackup) {
  WriteBytes(store_.BackupPath(), SaveFileStore::Encode(Progress(12)));
  EXPECT_EQ(store_.Load(), Progress(12));
  EXPECT_EQ(ReadBytes(store_.DataPath()), SaveFileStore::Encode(Progress(12)));
}

TEST_F(SaveFileStoreTest, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
  WriteBytes(store_.DataPath(), "first");
  EXPECT_FALSE(store_.Load().has_value());
  WriteBytes(store_.DataPath(), "second");
  EXPECT_FALSE(store_.Load().has_value());
  std::vector<std::string> kept;
  for (const auto& path : AsideFiles(temp_.Path())) kept.push_back(ReadBytes(path));
  // Directory iteration has no set order, so the contents are sorted before comparing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

// A failed save must throw, yet leave the old record both byte for byte intact and loadable.
TEST_F(SaveFileStoreTest, FailedWriteThrowsAndLeavesThePreviousSave) {
  store_.Save(Progress(50));
  // The temporary file's name taken by a folder makes the write fail, even for root.
  fs::create_directory(temp_.Path() / "data.dat.tmp");
  EXPECT_THROW(store_.Save(Progress(60)), std::runtime_error);
  EXPECT_EQ(ReadBytes(store_.DataPath()), SaveFileStore::Encode(Progress(50)));
  EXPECT_EQ(store_.Load(), Progress(50));
}

// A plain file stands where the folder should be. Construction and Load must cope with that, and
// only Save throws, leaving the file's content alone.
TEST_F(SaveFileStoreTest, SaveIntoAFolderThatCannotExistThrows) {
  WriteBytes(temp_.Path() / "not-a-folder", "x");
  SaveFileStore store(temp_.Path() / "not-a-folder", log_);
  EXPECT_THROW(store.Save(GameData()), std::runtime_error);
  EXPECT_EQ(ReadBytes(temp_.Path() / "not-a-folder"), "x");
  EXPECT_FALSE(store.Load().has_value());
}

}  // namespace
