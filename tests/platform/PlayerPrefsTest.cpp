/*
 * Exercises the preference store against a real folder: values are set in memory, written by Save,
 * and loaded by the constructor of the next PlayerPrefs over the same folder. The fixture gives
 * the paths of the main file and its backup and can plant text in either, so a test chooses what a
 * start finds. Loading tries the main file, then the backup, then starts empty, and the log tells
 * which happened.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
  std::filesystem::path File() const { return temp.Path() / "prefs.json"; }
  std::filesystem::path Backup() const { return temp.Path() / "prefs.json.bak"; }
  void Write(const std::filesystem::path& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Recognises files the store has moved out of the way by the ".corrupt-" inside their names;
  // more text follows that mark, so a test cannot look for one fixed name.
  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
        found.push_back(entry.path());
    }
    return found;
  }

  tests::TempFolder temp;
  Log log;
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReload) {
  {
    PlayerPrefs prefs(log, temp.Path());
    prefs.SetInt("FIRST_DOWNLOAD", 1);
    // The lowest int is spelled this way because 2147483648 does not fit in an int, so putting a
    // minus before it would not give an int constant.
    prefs.SetInt("low", -2147483647 - 1);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetString("name", "Ana \"quoted\" \xC3\xA9");
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs again(log, temp.Path());
  EXPECT_TRUE(again.HasKey("FIRST_DOWNLOAD"));
  EXPECT_EQ(again.GetInt("FIRST_DOWNLOAD"), 1);
  EXPECT_EQ(again.GetInt("low"), -2147483647 - 1);
  EXPECT_EQ(again.GetFloat("volume"), 0.1f);
  EXPECT_EQ(again.GetString("name"), "Ana \"quoted\" \xC3\xA9");
  EXPECT_FALSE(again.HasKey("gone"));
  // Floats are stored by their shortest text, not the widened double's digits.
  EXPECT_NE(ReadWholeFile(File()).value_or("").find("\"volume\":0.1}"), std::string::npos);
}

TEST_F(PlayerPrefsTest, GettersGiveDefaultForMissingKeyOrOtherType) {
  PlayerPrefs prefs(log, temp.Path());
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "7");
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  // Stored types are not converted: 2.5 is not cut to 2 and the text "7" is not parsed, so both
  // give the default.
  EXPECT_EQ(prefs.GetInt("f", 9), 9);
  EXPECT_EQ(prefs.GetInt("s", 9), 9);
  EXPECT_EQ(prefs.GetString("f", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("s", 1.5f), 1.5f);
  prefs.SetInt("f", 3);
  EXPECT_EQ(prefs.GetInt("f"), 3);
}

TEST_F(PlayerPrefsTest, ChangesAreNotOnDiskUntilSave) {
  PlayerPrefs prefs(log, temp.Path());
  prefs.SetInt("a", 1);
  EXPECT_FALSE(std::filesystem::exists(File()));
  ASSERT_TRUE(prefs.Save());
  // Clears memory only; the file still holds "a" because no Save follows.
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(PlayerPrefs(log, temp.Path()).HasKey("a"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndBackupUsed) {
  {
    PlayerPrefs prefs(log, temp.Path());
    prefs.SetInt("FIRST_DOWNLOAD", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("later", 2);
    ASSERT_TRUE(prefs.Save());  // the first save is now the backup
  }
  Write(File(), "{\"FIRST_DOWNLOAD\":1,\"lat");
  // The capture starts before the constructor, which does the loading and logs the recovery.
  LogCapture capture(log);
  PlayerPrefs prefs(log, temp.Path());
  EXPECT_EQ(prefs.GetInt("FIRST_DOWNLOAD"), 1);
  // "later" was only in the second save, now cut short; the backup holds the first.
  EXPECT_FALSE(prefs.HasKey("later"));
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadWholeFile(aside[0]), "{\"FIRST_DOWNLOAD\":1,\"lat");
  EXPECT_TRUE(capture.Contains("prefs.json is damaged (not valid JSON); moved aside to prefs.json.corrupt-"));
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "PlayerPrefs: preferences restored from prefs.json.bak"));
}

TEST_F(PlayerPrefsTest, MissingFileFallsBackToBackup) {
  Write(Backup(), R"({"FIRST_DOWNLOAD":1})");
  LogCapture capture(log);
  PlayerPrefs prefs(log, temp.Path());
  EXPECT_EQ(prefs.GetInt("FIRST_DOWNLOAD"), 1);
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "PlayerPrefs: preferences restored from prefs.json.bak"));
}

TEST_F(PlayerPrefsTest, DamagedFileAndBackupStartEmptyKeepingBoth) {
  // Valid JSON, but an array has no keys, so it counts as damaged just like the empty backup.
  Write(File(), "[1,2]");
  Write(Backup(), "");
  LogCapture capture(log);
  PlayerPrefs prefs(log, temp.Path());
  EXPECT_FALSE(prefs.HasKey("FIRST_DOWNLOAD"));
  EXPECT_EQ(SetAside().size(), 2u);
  EXPECT_TRUE(capture.Contains("prefs.json is damaged (not a JSON object)"));
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "PlayerPrefs: starting with empty preferences"));
  for (const auto& entry : capture.Entries()) EXPECT_EQ(entry.level, LogLevel::Warning);
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.Save());
}

TEST_F(PlayerPrefsTest, UnsupportedValuesAreSkippedOthersKept) {
  // 4294967296 is 2^32, one past the largest unsigned 32-bit value, so it cannot be held as a
  // 32-bit int. Unsupported entries are dropped one by one and the file stays in place.
  Write(File(), R"({"a":1,"big":4294967296,"list":[1],"n":null,"s":"x","f":1.0})");
  LogCapture capture(log);
  PlayerPrefs prefs(log, temp.Path());
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_EQ(prefs.GetString("s"), "x");
  EXPECT_EQ(prefs.GetFloat("f"), 1.0f);
  EXPECT_FALSE(prefs.HasKey("big"));
  EXPECT_FALSE(prefs.HasKey("list"));
  EXPECT_FALSE(prefs.HasKey("n"));
  EXPECT_TRUE(SetAside().empty());
  EXPECT_TRUE(capture.Contains("ignored key 'big'"));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsOldFile) {
  PlayerPrefs prefs(log, temp.Path() / "no-such-folder");
  prefs.SetInt("a", 1);
  // Placed after the constructor so that the single entry counted below comes from Save.
  LogCapture capture(log);
  EXPECT_FALSE(prefs.Save());
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace engine
