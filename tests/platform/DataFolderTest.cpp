/*
 * Creates data folders under temporary paths and checks where they land: the SDL preference path
 * by default, a given path when overridden, an error when the path cannot be a folder. An
 * environment guard redirects the default, so it must be built before the DataFolder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Points SDL's preference path into a temporary folder for one test, then puts it back.
class ScopedDataHome {
public:
  explicit ScopedDataHome(const std::filesystem::path& folder) {
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~ScopedDataHome() {
    // A variable that was unset before is removed again, not left empty.
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

private:
  std::optional<std::string> old_;
};

TEST(DataFolderTest, DefaultIsSdlPreferencePathForTheGame) {
  tests::TempFolder temp;
  ScopedDataHome home(temp.Path());
  Log log;
  DataFolder folder(log);
  EXPECT_EQ(folder.Path(), temp.Path() / "Oxwelle" / "Freezeline");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST(DataFolderTest, OverrideReplacesDefaultAndIsCreated) {
  tests::TempFolder temp;
  ScopedDataHome home(temp.Path() / "unused");
  Log log;
  const auto wanted = temp.Path() / "profile" / "one";
  // The trailing slash must be dropped, since paths compare by element and "one/" has an extra
  // empty one.
  DataFolder folder(log, wanted.string() + "/");
  EXPECT_EQ(folder.Path(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "unused"));
}

TEST(DataFolderTest, UnusablePathIsLoggedAndThrown) {
  tests::TempFolder temp;
  const auto file = temp.Path() / "plain-file";
  std::ofstream(file) << "x";
  Log log;
  LogCapture capture(log);
  EXPECT_THROW(DataFolder(log, file), std::runtime_error);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains("plain-file"));
}

}  // namespace
}  // namespace engine
