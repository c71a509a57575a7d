/*
 * Checks how fonts are found by file name, shared between callers and substituted when a character
 * is lacking. Tests ask a library over the DejaVu files in the asset folder for a font, then
 * compare the returned pointers and glyph numbers. The library writes to the fixture's log, where
 * a capture shows what was reported. The damaged and absent files are tried through a second
 * library over a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr char32_t kOnlyInRegular = 0xF000;  // a private-use sign DejaVu Sans has and its bold face lacks

class FontLibraryTest : public ::testing::Test {
protected:
  // The log must stay declared first: members are built in this order, and both the capture and
  // the library take it when they are built.
  Log log;
  LogCapture capture{log};
  FontLibrary fonts{std::filesystem::path(FREEZELINE_ASSETS_DIR) / "fonts", &log};
};

TEST_F(FontLibraryTest, LoadsAFontOnceByName) {
  const Font* regular = fonts.Get("DejaVuSans");
  ASSERT_NE(regular, nullptr);
  EXPECT_EQ(fonts.Get("DejaVuSans.ttf"), regular);
  EXPECT_EQ(regular->name(), "DejaVuSans");
  EXPECT_GE(fonts.IdOf(regular), 0);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(FontLibraryTest, TheBoldFaceIsTheDashBoldFileWhenThereIsOne) {
  EXPECT_EQ(fonts.Face("DejaVuSans", true)->name(), "DejaVuSans-Bold");
  EXPECT_EQ(fonts.Face("DejaVuSans", false)->name(), "DejaVuSans");
  EXPECT_EQ(fonts.Face("DejaVuSans-Bold", true)->name(), "DejaVuSans-Bold");  // no "-Bold-Bold": itself
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(FontLibraryTest, ACharacterTheFontLacksComesFromAFallbackOrIsTheMissingBox) {
  const Font& bold = *fonts.Get("DejaVuSans-Bold");
  ASSERT_EQ(bold.FindGlyph(kOnlyInRegular), 0);
  const ResolvedGlyph fromFallback = fonts.Resolve(bold, kOnlyInRegular);
  EXPECT_FALSE(fromFallback.missing);
  EXPECT_EQ(fromFallback.font, fonts.Get("DejaVuSans"));
  EXPECT_NE(fromFallback.glyph, 0);

  // With no fallbacks left, the same character resolves to the font that was asked, with glyph 0.
  fonts.fallbacks.clear();
  const ResolvedGlyph missing = fonts.Resolve(bold, kOnlyInRegular);
  EXPECT_TRUE(missing.missing);
  EXPECT_EQ(missing.font, &bold);
  EXPECT_EQ(missing.glyph, 0);
  EXPECT_FALSE(bold.IsGlyphEmpty(0));  // the box is drawn
}

TEST_F(FontLibraryTest, MissingAndDamagedFontFilesAreReportedOnceAndGiveNothing) {
  tests::TempFolder folder;
  std::ofstream(folder.Path() / "Broken.ttf") << "this is not a font file";
  FontLibrary local(folder.Path(), &log);
  EXPECT_EQ(local.Get("Broken"), nullptr);
  EXPECT_EQ(local.Get("Absent"), nullptr);
  EXPECT_EQ(local.Get("Absent"), nullptr);
  // Three failed lookups leave two entries, because the second "Absent" adds none.
  EXPECT_EQ(capture.Entries().size(), 2u);
  EXPECT_TRUE(capture.Contains("\"Broken\""));
  EXPECT_TRUE(capture.Contains("\"Absent\""));
  EXPECT_EQ(Font::FromBytes("tiny", {1, 2, 3}), nullptr);
}

}  // namespace
}  // namespace engine
