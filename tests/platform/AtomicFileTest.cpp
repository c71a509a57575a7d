/*
 * Writes, replaces and moves aside real files in a fresh temporary folder, then reads the folder
 * back to see what survived. The first test injects a fault at each listed step of a replacing
 * write; the others check the backup and the set-aside copies.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(AtomicFileTest, AFailureAtAnyStepLeavesThePreviousFileWhole) {
  struct Case {
    WriteStep step;
    bool throws;
    const char* left;  // what the file holds afterwards
  };
  // A failed backup is the one fault here that does not stop the write: the new content still goes
  // in. The other steps throw and keep the old content.
  const Case cases[] = {
      {WriteStep::Open, true, "old"},  {WriteStep::Write, true, "old"},   {WriteStep::Sync, true, "old"},
      {WriteStep::Close, true, "old"}, {WriteStep::Backup, false, "new"}, {WriteStep::Rename, true, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    tests::TempFolder folder;
    const auto path = folder.Path() / "data.dat";
    WriteFileAtomically(path, "old", true);
    WriteFaults faults{c.step};
    if (c.throws)
      EXPECT_THROW(WriteFileAtomically(path, "new", true, &faults), std::runtime_error);
    else
      EXPECT_NO_THROW(WriteFileAtomically(path, "new", true, &faults));
    EXPECT_EQ(ReadWholeFile(path).value_or("?"), c.left);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data.dat.tmp"));
  }
}

TEST(AtomicFileTest, ThePreviousFileBecomesTheBackup) {
  tests::TempFolder folder;
  const auto path = folder.Path() / "data.dat";
  WriteFileAtomically(path, "first", true);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data.dat.bak"));
  WriteFileAtomically(path, "second", true);
  EXPECT_EQ(ReadWholeFile(folder.Path() / "data.dat.bak").value_or("?"), "first");
  EXPECT_EQ(ReadWholeFile(path).value_or("?"), "second");
}

TEST(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierCopy) {
  tests::TempFolder folder;
  const auto path = folder.Path() / "data.dat";
  WriteFileAtomically(path, "a", false);
  const auto first = MoveAside(path, "t");
  WriteFileAtomically(path, "b", false);
  // Same tag again: the second move must pick another name, or the copy holding "a" would be lost.
  const auto second = MoveAside(path, "t");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadWholeFile(*first).value_or("?"), "a");
  EXPECT_EQ(ReadWholeFile(*second).value_or("?"), "b");
  // The file has already been moved, so there is nothing at the path and the result is empty.
  EXPECT_FALSE(MoveAside(path, "t"));
}

}  // namespace
}  // namespace engine
