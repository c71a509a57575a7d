/*
 * Checks how language files become a key-to-text dictionary and how lookups use the language that
 * is loaded. The parsing tests hand XML text straight to ReadXML. The lookup tests write files
 * into a temporary asset folder, load a language from it and then ask GetKey. The loaded state is
 * static and shared by the whole process, so the fixture unloads it before and after each test.
 * The final test reads the shipped assets instead and compares the two languages key by key.
 */
#include "src/home/Language.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/TextAssets.h"
#include "src/home/LanguageFileError.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// A text without this declaration is refused with "no XML declaration", so each well-formed sample
// has to begin with it.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

std::string File(const std::string& items) {
  return kDeclaration + std::string("<language>") + items + "</language>";
}

// The language files live in a temporary asset folder the engine's log reports into.
struct LanguageFiles {
  // Members are built in this order and destroyed in reverse: assets is built from both log and
  // temp.Path(), so it must come last.
  engine::tests::TempFolder temp;
  engine::Log log;
  engine::TextAssets assets{log, temp.Path()};

  // Replaces a file of the same name, because opening the stream truncates it. Tests rely on this
  // to override what SetUp wrote, and must do so before the first load, since the files are kept
  // from then on.
  void Put(const std::string& name, const std::string& text) const {
    const auto path = temp.Path() / "Resources" / "Languages" / (name + ".xml");
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the "\r\n" bytes as given on every platform. The temporary stream closes
    // at the end of the statement, so the file is complete when Put returns.
    std::ofstream(path, std::ios::binary) << text;
  }
};

class LanguageTest : public LanguageFiles, public ::testing::Test {
protected:
  void SetUp() override {
    // A dictionary left by an earlier test in the same process would otherwise answer the lookups
    // here.
    Language::Unload();
    Put("vn", File("<item key=\"PLAY\">CHƠI</item>"));
    Put("en", File("<item key=\"PLAY\">Play</item>"));
  }
  void TearDown() override { Language::Unload(); }
};

TEST_F(LanguageTest, ItemsBecomeEntries) {
  struct Case {
    const char* name;
    std::string items;
    std::string key;
    std::string value;
  };
  // XML turns CR LF into a single line feed before the text is stored, so "ab\r\n\r\n" is read as
  // "ab" with two line feeds and loses one, leaving "ab\n". Entities are decoded once at this
  // stage: "&amp;lt;" is stored as "&lt;", not as "<".
  const Case cases[] = {
      {"plain", "<item key=\"a\">Hello</item>", "a", "Hello"},
      {"CR LF at the end", "<item key=\"a\">abcde\r\n</item>", "a", "abcde"},
      // A lone line feed is one line break: only it goes, never the letter before it, which in a
      // Vietnamese text could be half of a character.
      {"lone LF at the end keeps the last letter", "<item key=\"a\">abcde\n</item>", "a", "abcde"},
      {"lone LF after a Vietnamese letter", "<item key=\"a\">DÙNG THỬ\n</item>", "a", "DÙNG THỬ"},
      {"only one break goes", "<item key=\"a\">ab\r\n\r\n</item>", "a", "ab\n"},
      {"breaks inside stay", "<item key=\"a\">ab\r\ncd</item>", "a", "ab\ncd"},
      {"all text inside", "<item key=\"a\">x<b>y<i>z</i></b>w</item>", "a", "xyzw"},
      {"CDATA", "<item key=\"a\"><![CDATA[<b>]]></item>", "a", "<b>"},
      {"entities", "<item key=\"a\">&lt;3 &amp;lt;</item>", "a", "<3 &lt;"},
      {"a repeated key replaces", "<item key=\"a\">one</item><item key=\"a\">two</item>", "a", "two"},
      {"other elements are ignored", "<entry key=\"a\">no</entry><item key=\"a\">yes</item>", "a", "yes"},
      {"empty text", "<item key=\"a\"/>", "a", ""},
      {"Vietnamese", "<item key=\"TRY\">DÙNG THỬ</item>", "TRY", "DÙNG THỬ"},
  };
  for (const Case& c : cases) {
    const Language::Dictionary dict = Language::ReadXML(File(c.items));
    // Stops the test when the key is absent, since at() below would throw. The later cases then
    // don't run.
    ASSERT_EQ(dict.count(c.key), 1u) << c.name;
    EXPECT_EQ(dict.at(c.key), c.value) << c.name;
  }
}

TEST_F(LanguageTest, TheRootIsTheNodeAfterTheDeclarationWhateverItsName) {
  // The text starts with a UTF-8 byte order mark and has a comment between the declaration and the
  // root; neither may be taken for the root.
  const auto dict = Language::ReadXML(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- notes -->\n<strings>"
      "<item key=\"k\">v</item></strings>");
  // Comparing the whole dictionary also rules out extra entries.
  EXPECT_EQ(dict, (Language::Dictionary{{"k", "v"}}));
}

TEST_F(LanguageTest, TextsThatAreNotALanguageFileAreClearErrors) {
  struct Case {
    const char* name;
    std::string xml;
    const char* says;
  };
  // Items are counted from 1 in the message: the first item here is valid, so the one without a
  // key is "item 2".
  const Case cases[] = {
      {"not XML", "hello", "not well-formed XML"},
      {"unclosed", File("<item key=\"a\">x"), "not well-formed XML"},
      {"empty", "", "not well-formed XML"},
      {"no declaration", "<language><item key=\"a\">x</item></language>", "no XML declaration"},
      {"item without a key", File("<item key=\"a\">x</item><item>y</item>"), "item 2 has no \"key\""},
  };
  for (const Case& c : cases) {
    try {
      Language::ReadXML(c.xml);
      // Reached only when nothing was thrown. An exception of another type passes the catch below
      // and fails the test as well.
      ADD_FAILURE() << c.name << " was read";
    } catch (const LanguageFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST_F(LanguageTest, GetKeyShowsTheKeyUntilALanguageIsLoaded) {
  EXPECT_FALSE(Language::GetLanguageDictionary().has_value());
  EXPECT_EQ(Language::GetKey("PLAY"), "PLAY");
  EXPECT_EQ(Language::GetKey("  spaced  "), "  spaced  ");  // the label trims it
}

TEST_F(LanguageTest, GetKeyReadsTheLoadedLanguage) {
  // The file holds a backslash followed by an n, which GetKey turns into a real line break. TAG is
  // decoded twice: XML makes "&lt;b&gt;" of it, and the lookup makes "<b>" of that. Blanks and
  // line breaks around PAD go at lookup too.
  Put("en", File("<item key=\"TWO\">first\\nsecond</item>"
                 "<item key=\"TAG\">&amp;lt;b&amp;gt;bold&amp;lt;/b&amp;gt;</item>"
                 "<item key=\"PAD\">\r\n   padded \t\r\n</item>"));
  Language::LoadLanguageFile(Languages::en, assets);
  EXPECT_EQ(Language::GetKey("TWO"), "first\nsecond");
  EXPECT_EQ(Language::GetKey("TAG"), "<b>bold</b>");
  EXPECT_EQ(Language::GetKey("PAD"), "padded");
  EXPECT_EQ(Language::GetKey("MISSING"), "MISSING");
}

TEST_F(LanguageTest, ChangingTheLanguageSwitchesTheDictionary) {
  Language::LoadLanguageFile(Languages::vn, assets);
  EXPECT_EQ(Language::GetKey("PLAY"), "CHƠI");
  Language::LoadLanguageFile(Languages::en, assets);
  EXPECT_EQ(Language::GetKey("PLAY"), "Play");
}

TEST_F(LanguageTest, BothFilesAreReadOnFirstUseAndKept) {
  Language::Initialize(assets);
  // This text is not XML, so reading the file again would raise an error. Getting "Play" shows
  // that the text kept in memory was used.
  Put("en", "changed on disk afterwards");
  Language::LoadLanguageFile(Languages::en, assets);
  EXPECT_EQ(Language::GetKey("PLAY"), "Play");
}

TEST_F(LanguageTest, AMissingFileFailsTheFirstUseAndNamesTheFile) {
  std::filesystem::remove(temp.Path() / "Resources" / "Languages" / "en.xml");
  try {
    Language::Initialize(assets);
    ADD_FAILURE() << "a missing file was not noticed";
  } catch (const LanguageFileError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Languages/en\" is missing"), std::string::npos) << e.what();
  }
  // vn.xml is present, yet loading it fails, because the first use reads both files. Nothing is
  // left half loaded, so there is still no dictionary.
  EXPECT_THROW(Language::LoadLanguageFile(Languages::vn, assets), LanguageFileError);
  EXPECT_FALSE(Language::GetLanguageDictionary().has_value());

  Put("en", File("<item key=\"PLAY\">Play</item>"));  // the next use tries again
  Language::LoadLanguageFile(Languages::vn, assets);
  EXPECT_EQ(Language::GetKey("PLAY"), "CHƠI");
}

TEST_F(LanguageTest, AMalformedFileLeavesTheCurrentDictionary) {
  Put("en", File("<item key=\"PLAY\">broken"));
  // Loading vn succeeds although en is malformed: the first use needs both files to be present,
  // but a text is parsed only when its language is chosen.
  Language::LoadLanguageFile(Languages::vn, assets);
  try {
    Language::ChangeLanguage(Languages::en, assets);
    ADD_FAILURE() << "a malformed file was read";
  } catch (const LanguageFileError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Languages/en\""), std::string::npos) << e.what();
  }
  // The failed change must not have cleared or replaced the Vietnamese entries.
  EXPECT_EQ(Language::GetKey("PLAY"), "CHƠI");
}

// The files the game ships with.
TEST(LanguageAssetsTest, TheShippedFilesHoldTheSameKeysWithTextsForEach) {
  // There is no fixture here, so the static state has to be cleared by hand.
  Language::Unload();
  engine::Log log;
  engine::TextAssets assets(log, FREEZELINE_ASSETS_DIR);
  Language::LoadLanguageFile(Languages::en, assets);
  // A copy, because the next load replaces the dictionary.
  const Language::Dictionary en = *Language::GetLanguageDictionary();
  Language::LoadLanguageFile(Languages::vn, assets);
  const Language::Dictionary vn = *Language::GetLanguageDictionary();
  // Done before the checks, since a failing ASSERT returns at once and would skip it.
  Language::Unload();

  // Equal sizes plus every English key being found in the Vietnamese dictionary mean that the two
  // key sets are the same. That is why the list of required keys further down is checked against
  // English only.
  ASSERT_EQ(en.size(), vn.size());
  for (const auto& [key, text] : en) {
    ASSERT_EQ(vn.count(key), 1u) << key;
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_FALSE(vn.at(key).empty()) << key;
  }
  for (const char* key : {"PLAY", "LEVEL", "GEMS", "CONTINUE", "WIN", "LOSE", "COLLECT", "X2", "REPLAY",
                          "HOME", "BUY", "TRY", "CHARACTERS"})
    EXPECT_EQ(en.count(key), 1u) << key;
  EXPECT_EQ(vn.at("PLAY"), "CHƠI");
  EXPECT_EQ(vn.at("REPLAY"), "CHƠI LẠI");
  EXPECT_EQ(vn.at("CHARACTERS"), "NHÂN VẬT");
}

}  // namespace
