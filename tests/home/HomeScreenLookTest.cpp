// The home screen and the character panel as drawn in a hidden window at phone sizes, upright
// and on its side: every control inside the screen and clear of the others, every text readable
// against the pixels behind it, the icons drawn, the buy button's states visible.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/HomeScene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "src/home/DailySpin.h"
#include "src/home/FortuneWheelManager.h"
#include "src/home/HomeController.h"
#include "src/home/Language.h"
#include "src/home/LanguageSetting.h"
#include "src/racers/ChangeModelController.h"
#include "src/services/AdsController.h"
#include "src/services/MediationAdsController.h"
#include "src/state/DataController.h"
#include "src/state/SceneIndex.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HiddenWindowFrame.h"
#include "tests/support/ScreenLook.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

using screen_look::Rect;

// A phone's screen; the tallest and the smallest are checked by their layout only, the others in
// pictures too.
struct Size {
  int width, height;
  bool pictured = true;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

struct LookHolder {
  engine::tests::TempFolder temp;
};

/// The home scene over the boot services, drawn in a hidden window of the parameter's size.
class HomeScreenLookTest : public LookHolder, public testing_support::EngineFixture,
                           public testing::WithParamInterface<Size> {
protected:
  HomeScreenLookTest() { Language::Unload(); }
  ~HomeScreenLookTest() override { Language::Unload(); }

  void SetUp() override {
    testing_support::UseOffscreenGL();
    input = &engine.AddSystem<engine::Input>();
    engine::FontLibrary::Install(engine, FREEZELINE_ASSETS_DIR);
    testing_support::AddPlatformServices(engine, temp.Path() / "data");
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<sdk::MediationSdk>(engine, sdk::MediationSdk::Options{});
    engine.AddSystem<sdk::AttributionSdk>(engine, temp.Path());
    auto& services = engine.CreateGameObject("Services");
    data = &services.AddComponent<DataController>();
    services.AddComponent<MediationAdsController>("0a1b2c3d4");
    services.AddComponent<AdsController>();
    engine.RegisterScene(static_cast<int>(SceneIndex::Home), "Home", BuildHomeScene);
  }

  void OpenHome(int gems, std::vector<int32_t> owned = {0}) {
    data->gameData.Gem = gems;
    data->gameData.UnlockChar = std::move(owned);
    engine.LoadSceneNow(static_cast<int>(SceneIndex::Home));
    RunFrames(1);
    home = engine.FindObjectOfType<HomeController>();
    ASSERT_NE(home, nullptr);
  }

  /// Draws the screen as it stands; false when there is no GL here (see screen_look::RenderScreen).
  bool Render(const std::string& name) {
    return screen_look::RenderScreen(engine, clock, temp.Path(), GetParam().width, GetParam().height, 0.1,
                                     name, picture);
  }

  glm::vec2 Screen() const { return {GetParam().width, GetParam().height}; }

  /// Lays the screen out for the parameter's size and, when it is pictured, draws it; false when
  /// it is to be pictured and there is no GL here.
  bool Look(const std::string& name) {
    if (GetParam().pictured) return Render(name);
    input->SetScreenSize(Screen());
    RunFrames(1);
    return true;
  }

  /// Where the character on show is drawn: its model's points through the showcase camera.
  Rect ModelOnScreen() {
    engine::GameObject& model = *home->ChangeModelController->ListModel[static_cast<size_t>(
        home->ChangeModelController->CurrentSelect)];
    auto* camera = home->tfCharCamera->gameObject().GetComponent<engine::Camera>();
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& v : model.GetComponent<engine::MeshRenderer>()->mesh->vertices()) {
      const glm::vec3 at = camera->WorldToScreenPoint(model.transform().TransformPoint(v.position), Screen());
      r.min = glm::min(r.min, glm::vec2(at));
      r.max = glm::max(r.max, glm::vec2(at));
    }
    return r;
  }

  std::shared_ptr<engine::Material> ModelMaterial() {
    auto& models = *home->ChangeModelController;
    return models.ListModel[static_cast<size_t>(models.CurrentSelect)]->GetComponent<engine::MeshRenderer>()->sharedMaterial;
  }

  /// The mean colour of the picture over a rectangle (screen pixels, bottom-left origin).
  glm::vec3 MeanColour(const Rect& r) const {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = static_cast<int>(r.min.y) + 4; y < static_cast<int>(r.max.y) - 4; ++y)
      for (int x = static_cast<int>(r.min.x) + 4; x < static_cast<int>(r.max.x) - 4; ++x, ++n)
        sum += glm::vec3(picture.At(x, picture.height() - 1 - y));
    return n ? sum / static_cast<float>(n) : sum;
  }

  /// The layer's controls clear of each other and of what must stay in sight, and readable
  /// where the screen is pictured.
  void ExpectLookRight(engine::GameObject& layer, const std::vector<std::pair<std::string, Rect>>& keepClear) {
    if (GetParam().pictured)
      screen_look::ExpectReadableAndClear(engine, layer, picture, Screen(), keepClear);
    else
      screen_look::ExpectClear(engine, layer, Screen(), keepClear);
  }
  /// As above, clear of the character on show, which is whole on the screen.
  void ExpectReadableAndClear(engine::GameObject& layer) {
    EXPECT_TRUE(ModelOnScreen().Inside(Screen())) << "the character is whole on the screen";
    ExpectLookRight(layer, {{"the character", ModelOnScreen()}});
  }

  engine::Input* input = nullptr;
  DataController* data = nullptr;
  HomeController* home = nullptr;
  engine::TextureImage picture;
};

TEST_P(HomeScreenLookTest, TheHomeScreenIsClearAndReadableAndItsIconsAreDrawn) {
  OpenHome(120);
  if (!Look("home")) GTEST_SKIP() << "no GL context here";
  ExpectReadableAndClear(*home->goUI);
  if (!GetParam().pictured) return;
  // The settings button carries a white gear (it was a blank square), the gem counter a blue
  // cut stone (it was a flat square of one colour).
  struct IconCheck {
    const char* object;
    glm::vec3 colour;
    float least, most;  // share of the object's pixels near the colour
  };
  const IconCheck icons[] = {{"BtnSetting", {250, 250, 252}, 0.15f, 0.7f},
                             {"goGemIcon", {40, 170, 235}, 0.15f, 0.8f},
                             {"goGemIcon", {150, 235, 255}, 0.03f, 0.5f}};
  for (const IconCheck& icon : icons) {
    const Rect r = screen_look::ScreenRect(*engine.Find(icon.object));
    int near = 0, total = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x, ++total)
        near += glm::length(glm::vec3(picture.At(x, picture.height() - 1 - y)) - icon.colour) < 40.0f ? 1 : 0;
    const float share = static_cast<float>(near) / static_cast<float>(std::max(total, 1));
    EXPECT_GT(share, icon.least) << icon.object;
    EXPECT_LT(share, icon.most) << icon.object;
  }
}

// The panel on the player's own character, and on a locked one the player can and cannot buy
// (a character costs 300 gems): the name always, a lock while locked, the buy button gold when
// it can be pressed and grey, with the reason under it, when it cannot.
TEST_P(HomeScreenLookTest, TheCharacterPanelShowsEachStateClearlyAndReadably) {
  struct Case {
    const char* name;
    int gems;
    int browse;  // steps on from the player's character
    bool locked, affordable;
  };
  const Case cases[] = {{"characters", 120, 0, false, false},
                        {"characters-locked-short", 120, 1, true, false},
                        {"characters-locked-buyable", 500, 1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenHome(c.gems);
    data->gameData.AdsChar = -1;  // no character on offer: the second one is plainly locked
    home->OnBtnSelectCharClick();
    for (int i = 0; i < c.browse; ++i) home->OnBtnNextClick();
    RunFrames(30);
    if (!Look(c.name)) GTEST_SKIP() << "no GL context here";
    ExpectReadableAndClear(*home->goUISelectChar);
    EXPECT_EQ(home->txtCharName->text, c.browse == 0 ? "Runner" : "Guard");
    EXPECT_EQ(home->goCharLocked->activeSelf(), c.locked);
    EXPECT_EQ(home->goCharSelected->activeSelf(), !c.locked);
    EXPECT_EQ(home->goBtnCost->activeSelf(), c.locked);
    EXPECT_EQ(home->goNotEnoughGems->activeSelf(), c.locked && !c.affordable);
    if (!c.locked) continue;
    EXPECT_EQ(ModelMaterial(), home->ChangeModelController->matLock) << "a locked character has the locked look";
    if (!GetParam().pictured) continue;
    // Gold is far from grey; grey has its three channels equal.
    const glm::vec3 button = MeanColour(screen_look::ScreenRect(*home->goBtnCost));
    const float spread = std::max({button.r, button.g, button.b}) - std::min({button.r, button.g, button.b});
    if (c.affordable)
      EXPECT_GT(spread, 150.0f) << "a buy button that can be pressed is gold";
    else
      EXPECT_LT(spread, 20.0f) << "a buy button that cannot be pressed is grey";
  }
}

// The settings panel before and after the player picks a language, and the daily wheel once it
// has stopped on a prize: each over the home screen, with nothing of it showing through.
TEST_P(HomeScreenLookTest, TheSettingsPanelAndTheDailyWheelAreClearAndReadable) {
  enum class Panel { Settings, SettingsEnglish, Wheel };
  const struct {
    const char* name;
    Panel panel;
  } cases[] = {{"settings", Panel::Settings}, {"settings-english", Panel::SettingsEnglish}, {"wheel", Panel::Wheel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Language::Unload();
    OpenHome(120);
    engine::GameObject* layer = nullptr;
    if (c.panel == Panel::Wheel) {
      auto* spin = engine.FindObjectOfType<DailySpin>();
      ASSERT_TRUE(spin->Spin(DailySpin::Today()));
      RunFrames(5 * 60);  // the wheel turns for four seconds
      ASSERT_TRUE(spin->goBtnClose->activeSelf()) << "the wheel has stopped";
      EXPECT_EQ(spin->txtPrize->text, "+" + std::to_string(spin->Prizes[static_cast<size_t>(spin->Wheel->Result)]));
      layer = spin->goPanel.Get();
    } else {
      home->OnBtnSettingClick();
      auto* settings = engine.FindObjectOfType<LanguageSetting>();
      if (c.panel == Panel::SettingsEnglish) settings->OnBtnEnglishClick();
      EXPECT_EQ(settings->goCheckEn->activeSelf(), c.panel == Panel::SettingsEnglish);
      EXPECT_FALSE(settings->goCheckVn->activeSelf());
      layer = settings->goPanel.Get();
      RunFrames(1);
    }
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->activeInHierarchy());
    if (!Look(c.name)) GTEST_SKIP() << "no GL context here";
    ExpectLookRight(*layer, {});
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, HomeScreenLookTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{960, 540}, Size{480, 800, false},
                                         Size{1440, 3200, false}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
