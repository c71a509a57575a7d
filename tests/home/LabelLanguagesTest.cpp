/*
 * Checks that on-screen labels follow the language loaded from XML files, for both plain and rich
 * text. Each test runs against a temporary asset folder holding a small vn and en file, builds
 * labels through the fixture, and usually runs one frame so they start before their text is read.
 * Language keeps its state and its list of labels statically, so the fixture unloads it on both
 * sides of a test.
 */
#include "src/home/LabelLanguages.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "src/home/LabelLanguagesRich.h"
#include "src/home/Language.h"
#include "src/home/LanguageFileError.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

// The asset folder outlives the engine.
struct AssetFolder {
  engine::tests::TempFolder temp;

  // The items go in unescaped and an existing file is overwritten, so a test can replace a good
  // file with malformed XML.
  void Put(const std::string& name, const std::string& items) const {
    const auto path = temp.Path() / "Resources" / "Languages" / (name + ".xml");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?>\n<language>" << items << "</language>";
  }
};

// Bases are destroyed in reverse order, so AssetFolder must stay first for the folder to be
// deleted after the engine.
class LabelLanguagesTest : public AssetFolder, public testing_support::EngineFixture {
protected:
  LabelLanguagesTest() {
    Language::Unload();
    // The doubled backslash puts a backslash and the letter n in the file, not a line break; the
    // labels are expected to show a real one.
    Put("vn", "<item key=\"PLAY\">CHƠI</item><item key=\"RULES\">Chạy\\nDừng</item>");
    Put("en", "<item key=\"PLAY\">Play</item><item key=\"RULES\">Run\\nStop</item>");
  }
  ~LabelLanguagesTest() override { Language::Unload(); }

  // Adds the services on first use and returns the same ones afterwards, so a test may change the
  // language before or after making labels.
  engine::PlatformServices& Platform() {
    if (auto* p = engine.GetSystem<engine::PlatformServices>()) return *p;
    return testing_support::AddPlatformServices(engine, temp.Path() / "data", temp.Path());
  }
  // The graphic is added before the label that writes to it. Its "authored" text matches no key or
  // translation, so a label that never updates fails the checks.
  template <typename Label, typename Graphic>
  Graphic& MakeLabel(const std::string& key, const std::string& name = "label") {
    Platform();
    engine::GameObject& o = engine.CreateGameObject(name);
    auto& graphic = o.AddComponent<Graphic>();
    graphic.text = "authored";
    o.AddComponent<Label>().KEY = key;
    return graphic;
  }
  engine::Text& Plain(const std::string& key) { return MakeLabel<LabelLanguages, engine::Text>(key); }
  engine::RichText& Rich(const std::string& key) {
    return MakeLabel<LabelLanguagesRich, engine::RichText>(key);
  }
  void ChangeLanguage(Languages lang) { Language::ChangeLanguage(lang, Platform().Assets()); }
};

TEST_F(LabelLanguagesTest, BeforeAnyLanguageALabelShowsItsKeyTrimmed) {
  engine::Text& plain = Plain("  TAP TO PLAY \t");
  engine::RichText& rich = Rich(" PLAY ");
  RunFrames(1);
  EXPECT_EQ(plain.text, "TAP TO PLAY");
  EXPECT_EQ(rich.text, "PLAY");
}

TEST_F(LabelLanguagesTest, ChangingTheLanguageRelabelsEveryLabel) {
  engine::Text& plain = Plain("PLAY");
  engine::RichText& rich = Rich("RULES");
  // A key absent from the file falls back to the key itself.
  engine::Text& missing = Plain("NOT IN THE FILE");
  RunFrames(1);
  ChangeLanguage(Languages::en);
  EXPECT_EQ(plain.text, "Play");
  EXPECT_EQ(rich.text, "Run\nStop");  // two lines
  EXPECT_EQ(missing.text, "NOT IN THE FILE");
  ChangeLanguage(Languages::vn);
  EXPECT_EQ(plain.text, "CHƠI");
  EXPECT_EQ(rich.text, "Chạy\nDừng");
}

TEST_F(LabelLanguagesTest, ALabelMadeAfterTheChangeShowsTheLanguageWhenItStarts) {
  ChangeLanguage(Languages::en);
  engine::Text& plain = Plain("PLAY");
  RunFrames(1);
  EXPECT_EQ(plain.text, "Play");
}

TEST_F(LabelLanguagesTest, EachLabelIsRegisteredOnceAndLeavesWhenDestroyed) {
  Plain("PLAY");
  auto* label = engine.FindObjectOfType<LabelLanguages>();
  // Adding the same label by hand must not leave a second entry.
  Language::AddLableLanguage(label);
  EXPECT_EQ(Language::RegisteredLabels(), std::vector<LabelLanguages*>{label});
  engine.Destroy(&label->gameObject());
  RunFrames(1);
  EXPECT_TRUE(Language::RegisteredLabels().empty());
  ChangeLanguage(Languages::en);  // nothing is left to re-label
}

TEST_F(LabelLanguagesTest, ALabelWithoutItsKindOfTextLogsNullAndItsName) {
  engine::LogCapture log(engine.Logger());
  Platform();
  engine.CreateGameObject("Plain Without Text").AddComponent<LabelLanguages>().KEY = "PLAY";
  auto& rich = engine.CreateGameObject("Rich On Plain");
  rich.AddComponent<engine::Text>();
  // A rich label does not accept a plain Text, so this object counts as having no text and its
  // Text stays empty.
  rich.AddComponent<LabelLanguagesRich>().KEY = "PLAY";
  RunFrames(1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Null Plain Without Text"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Null Rich On Plain"));
  // Cleared so that the next match can only come from the language change.
  log.Clear();
  ChangeLanguage(Languages::en);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Null Plain Without Text"));
  EXPECT_EQ(rich.GetComponent<engine::Text>()->text, "");
}

TEST_F(LabelLanguagesTest, AMissingLanguageFileIsLoggedByEveryLabelThatWakes) {
  std::filesystem::remove(temp.Path() / "Resources" / "Languages" / "vn.xml");
  engine::LogCapture log(engine.Logger());
  engine::Text& first = Plain(" PLAY ");
  engine::Text& second = Plain("HOME");
  RunFrames(1);
  int reports = 0;
  // Two labels wake, so two reports are expected, not one shared report.
  for (const auto& e : log.Entries())
    if (e.level == engine::LogLevel::Error && e.text.find("\"Languages/vn\" is missing") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 2);
  EXPECT_TRUE(Language::RegisteredLabels().empty());
  EXPECT_EQ(first.text, "PLAY");  // the key is still shown
  EXPECT_EQ(second.text, "HOME");
  // The en file is intact, yet changing to it still throws while the vn file is missing.
  EXPECT_THROW(ChangeLanguage(Languages::en), LanguageFileError);
}

TEST_F(LabelLanguagesTest, AFailedChangeLeavesEveryLabelAsItWas) {
  Put("en", "<item key=\"PLAY\">unclosed");
  engine::Text& plain = Plain("PLAY");
  RunFrames(1);
  // Loading vn first gives the label a text that differs from its key, so a failed change that
  // reset it would show.
  ChangeLanguage(Languages::vn);
  EXPECT_THROW(ChangeLanguage(Languages::en), LanguageFileError);
  EXPECT_EQ(plain.text, "CHƠI");
}

}  // namespace
