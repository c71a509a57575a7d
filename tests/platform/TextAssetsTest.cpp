/*
 * Tests looking up text assets by name in a Resources folder that each test builds afresh on disk.
 * Load turns a name without extension into file text or an empty result, ListFolder turns a folder
 * into names that Load accepts, and ReadFrom points one name at another file. Refused and missing
 * names are told apart by the log level they leave, so those tests put a LogCapture on the shared
 * log before calling.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/TextAssets.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class TextAssetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Put("Resources/MapLevels.txt", "[levels]");
    Put("Resources/Languages/en.xml", "<en/>");
    Put("Resources/Languages/vn.txt", "vn text");
    Put("Resources/Languages/vn.xml", "<vn/>");
    Put("Resources/Languages/readme.md", "not an asset");
    Put("Resources/Languages/Old/de.xml", "<de/>");
    // This file exists beside Resources, so the outside names below are refused for where they
    // lead and not because nothing is there.
    Put("secret.txt", "outside");
  }
  void Put(const std::string& relative, const std::string& text) const {
    const auto path = temp.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Members are built in this order, and assets takes both log and the folder's path, so it has to
  // stay last.
  tests::TempFolder temp;
  Log log;
  TextAssets assets{log, temp.Path()};
};

TEST_F(TextAssetsTest, LoadsByNameWithoutExtension) {
  EXPECT_EQ(assets.Load("MapLevels"), "[levels]");
  EXPECT_EQ(assets.Load("Languages/en"), "<en/>");
  EXPECT_EQ(assets.Load("Languages/vn"), "vn text");  // .txt is tried before .xml
}

TEST_F(TextAssetsTest, AnAssetReadFromAnotherFileIsThatFilesTextOrMissing) {
  Put("edited.txt", "[edited]");
  assets.ReadFrom("MapLevels", temp.Path() / "edited.txt");
  EXPECT_EQ(assets.Load("MapLevels"), "[edited]");
  EXPECT_EQ(assets.Load("Languages/en"), "<en/>");
  assets.ReadFrom("MapLevels", temp.Path() / "gone.txt");
  EXPECT_EQ(assets.Load("MapLevels"), std::nullopt) << "never the packed one instead";
  // Each ReadFrom replaces the one before it for the same name. A folder exists but has no text,
  // so it counts as missing too.
  assets.ReadFrom("MapLevels", temp.Path() / "Resources");
  EXPECT_EQ(assets.Load("MapLevels"), std::nullopt) << "a folder";
}

TEST_F(TextAssetsTest, MissingAssetIsEmptyWithWarning) {
  LogCapture capture(log);
  EXPECT_FALSE(assets.Load("GameConfig"));
  EXPECT_FALSE(assets.Load("Languages"));  // a folder is not an asset
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "TextAssets: no text asset named 'GameConfig'"));
}

TEST_F(TextAssetsTest, NamesReachingOutsideAreRefused) {
  // The absolute path leaves off .txt, as asset names do, so it points at the existing secret.txt.
  const auto outside = (temp.Path() / "secret").string();
  const std::vector<std::string> refused = {
      "../secret", "Languages/../../secret", "..", outside, "/etc/hostname", "Languages\\en", "Map\nLevels",
  };
  for (const auto& name : refused) {
    // A new capture for each name starts the count at zero. ListFolder runs after the count is
    // checked, so its own log entries do not matter here.
    LogCapture capture(log);
    EXPECT_FALSE(assets.Load(name)) << name;
    ASSERT_EQ(capture.Entries().size(), 1u) << name;
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error) << name;
    EXPECT_TRUE(assets.ListFolder(name).empty()) << name;
  }
}

TEST_F(TextAssetsTest, EmptyNameIsRefused) {
  LogCapture capture(log);
  EXPECT_FALSE(assets.Load(""));
  EXPECT_TRUE(capture.Has(LogLevel::Error, "TextAssets: refused text asset name ''"));
}

TEST_F(TextAssetsTest, ListFolderGivesSortedNamesWithPrefix) {
  // Languages/vn appears once although vn.txt and vn.xml both exist, readme.md is left out, and de
  // stays out because Old is not searched from its parent.
  const std::vector<std::string> languages = {"Languages/en", "Languages/vn"};
  EXPECT_EQ(assets.ListFolder("Languages"), languages);
  EXPECT_EQ(assets.ListFolder("Languages/"), languages);
  EXPECT_EQ(assets.ListFolder(""), std::vector<std::string>{"MapLevels"});
  EXPECT_EQ(assets.ListFolder("Languages/Old"), std::vector<std::string>{"Languages/Old/de"});
  LogCapture capture(log);
  EXPECT_TRUE(assets.ListFolder("Templates").empty());
  EXPECT_EQ(capture.Entries().size(), 1u);
}

}  // namespace
}  // namespace engine
