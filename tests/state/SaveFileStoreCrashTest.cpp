#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/state/SaveFileStore.h"
#include "tests/support/TempFolder.h"

namespace {

// Each record carries its own check: the fields are all derived from Gem, and the unlocked list
// grows and shrinks so the file's length changes from save to save.
GameData Record(int serial) {
  GameData data;
  data.Gem = serial;
  data.Level = serial % 21 + 1;
  data.CurrentEXP = serial % 10;
  data.CountShowFull = serial % 7;
  data.SaveTime = 800000000.0 + serial * 0.25;
  data.UnlockChar.clear();
  for (int index = 0; index <= serial % kRosterSize; ++index) data.UnlockChar.push_back(index);
  return data;
}

bool IsWhole(const GameData& data) { return data == Record(data.Gem); }

// Runs in the forked child: saves for ever, telling the parent after each save.
[[noreturn]] void SaveForEver(const std::filesystem::path& folder, int report, int firstSerial) {
  try {
    engine::Log log;
    SaveFileStore store(folder, log);
    const char tick = 'x';
    for (int serial = firstSerial;; ++serial) {
      store.Save(Record(serial));
      if (::write(report, &tick, 1) != 1) {
        // The parent stopped listening; keep saving until the kill arrives.
      }
    }
  } catch (...) {
    ::_exit(1);
  }
}

TEST(SaveFileStoreCrashTest, KilledMidSaveAlwaysLeavesAWholeSave) {
  engine::tests::TempFolder temp;
  engine::Log log;
  SaveFileStore store(temp.Path(), log);
  store.Save(Record(0));

  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      SaveForEver(temp.Path(), channel[1], 1000 * (round + 1));
    }
    ::close(channel[1]);

    // Let a varied number of saves finish, then a varied amount of the next one, then kill.
    char tick = 0;
    for (int saves = 0; saves < round % 4; ++saves) ASSERT_EQ(::read(channel[0], &tick, 1), 1);
    for (int spin = 0; spin < (round * 37) % 150; ++spin) ::sched_yield();
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(channel[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";

    engine::LogCapture capture(log);
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(IsWhole(*loaded)) << "Gem " << loaded->Gem;
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().text;
  }
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
