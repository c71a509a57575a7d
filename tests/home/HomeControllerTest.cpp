/*
 * Drives the real home scene through its controller: progress bar and labels, character panel,
 * purchases, trial videos, music, language choice and daily spin. Boot sets up the services once;
 * OpenHome hands them a record and loads the scene, and LoadHome finds the controller anew after a
 * load. Tests then call the click handlers directly or send taps through the input, and compare
 * the screen objects with the live record. Saved and Complaints add the save file and the log as
 * further witnesses.
 */
#include "src/home/HomeController.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/HomeScene.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIDrawList.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "src/home/DailySpin.h"
#include "src/home/FortuneWheelManager.h"
#include "src/home/GrayAllImage.h"
#include "src/home/LabelLanguages.h"
#include "src/home/LanguageSetting.h"
#include "src/home/Language.h"
#include "src/racers/ChangeModelController.h"
#include "src/services/AdsController.h"
#include "src/services/MediationAdsController.h"
#include "src/state/DataController.h"
#include "src/state/SaveFileStore.h"
#include "src/state/SceneIndex.h"
#include "tests/support/RecordingAudioOutput.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UIFixture.h"
#include "tests/support/TestPlatform.h"

namespace {

constexpr int kHome = static_cast<int>(SceneIndex::Home);
constexpr int kRace = static_cast<int>(SceneIndex::Race);
constexpr int kLast = kRosterSize - 1;

// The data folder outlives the engine.
struct HomeHolder {
  engine::tests::TempFolder temp;
};

/// The boot services (data owner, ad adapter over a fast local SDK, ad front) and the real home
/// scene on a 1080 x 1920 screen.
class HomeControllerTest : public HomeHolder, public ui_testing::UIFixture {
protected:
  // Language state is shared by the process, so both ends of a test clear it; the labels then
  // begin with their own texts.
  HomeControllerTest() { Language::Unload(); }
  ~HomeControllerTest() override { Language::Unload(); }

  // A test that needs another ad supply, a preference or an audio output in place before the home
  // screen starts calls this itself; OpenHome then skips it because data is already set. Services
  // come before the components that use them.
  void Boot(sdk::AdFill fill = sdk::AdFill::Always()) {
    testing_support::AddPlatformServices(engine, temp.Path() / "data");
    engine.AddSystem<engine::TweenSystem>();
    sdk::MediationSdk::Options ads;
    ads.fill = fill;
    // A video is ready after about 30 frames and runs for about 120, well inside the 600 frames
    // that the waits allow.
    ads.loadSeconds = 0.5;
    ads.showSeconds = 2.0;
    mediationSdk = &engine.AddSystem<sdk::MediationSdk>(engine, ads);
    engine.AddSystem<sdk::AttributionSdk>(engine, temp.Path());
    auto& services = engine.CreateGameObject("Services");
    data = &services.AddComponent<DataController>();
    services.AddComponent<MediationAdsController>("0a1b2c3d4");
    services.AddComponent<AdsController>();
    engine.RegisterScene(kHome, "Home", BuildHomeScene);
    engine.RegisterScene(kRace, "Race", nullptr);
    log.Clear();  // the platform's notes on its settings are no business of the home screen
  }

  /// Boots with this record and opens the home scene; its start has run on return.
  void OpenHome(const GameData& record) {
    // Booting once lets a test loop over several records: the second call just replaces the record
    // and loads the scene again.
    if (!data) Boot();
    data->gameData = record;
    LoadHome();
  }
  void LoadHome() {
    engine.LoadSceneNow(kHome);
    // The frame lets the new objects start. The controller belongs to its scene, so pointers taken
    // before this call are stale; a failed assertion leaves this helper alone, not the calling
    // test.
    RunFrames(1);
    home = engine.FindObjectOfType<HomeController>();
    ASSERT_NE(home, nullptr);
  }

  static GameData Record(int gem, std::vector<int32_t> owned = {0}, int adsChar = -1) {
    GameData record;
    record.Gem = gem;
    record.UnlockChar = std::move(owned);
    record.AdsChar = adsChar;
    return record;
  }

  GameData& record() { return data->gameData; }
  // An empty reference counts as inactive, so a check for false also passes when the object was
  // not found.
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  ChangeModelController& Models() { return *home->ChangeModelController; }

  /// The model the showcase shows, after checking that it is the only one visible.
  int Shown() {
    ChangeModelController& models = Models();
    for (int i = 0; i < models.NumberChar(); ++i)
      EXPECT_EQ(models.ListModel[static_cast<size_t>(i)]->activeSelf(), i == models.CurrentSelect) << i;
    return models.CurrentSelect;
  }
  bool ShownUnlocked() {
    ChangeModelController& models = Models();
    auto* renderer = models.ListModel[static_cast<size_t>(Shown())]->GetComponent<engine::MeshRenderer>();
    return renderer->sharedMaterial == models.matUnlock;
  }
  bool BuyGreyed() {
    // Needs three signs at once: the status, the disabled button and the grey material on its
    // picture. A false result may mean that just one of them is missing, so the normal look is
    // checked separately where it matters.
    return home->GrayAllImage->Status == GrayAllImage::kGray && !home->btnCost->enabled() &&
           home->btnCost->GetComponent<engine::Image>()->material == engine::kUIGreyMaterial;
  }

  /// Taps the middle of an object's rectangle, as a finger would.
  void TapOn(engine::GameObject& object) {
    // Layout is brought up to date first, since a panel may have opened without a frame in
    // between. Corners 0 and 2 are opposite, so their mean is the centre; canvas units equal
    // pixels at this screen size. Unlike a direct handler call, a tap respects a disabled button.
    engine.FindObjectOfType<engine::Canvas>()->UpdateLayout();
    const auto corners = engine::RectTransform::Of(object).GetWorldCorners();
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }

  /// Runs until the rewarded video is loaded; fails after 10 s.
  void WaitForVideo() {
    ASSERT_GT(FramesUntil([this] { return mediationSdk->IsRewardedVideoAvailable(); }, 600), 0);
  }

  std::optional<GameData> Saved() {
    // Stays empty until the game has written a save, which lets a test prove that nothing was
    // saved yet.
    SaveFileStore store(temp.Path() / "data", engine.Logger());
    return store.Load();
  }

  /// Every warning and error written so far, one a line.
  std::string Complaints() const {
    std::string out;
    for (const auto& entry : log.Entries())
      if (entry.level != engine::LogLevel::Info) out += entry.text + "\n";
    return out;
  }

  // As a member it is made after the engine, which sits in a base, and is destroyed before it, so
  // the logger it listens to is there throughout.
  engine::LogCapture log{engine.Logger()};
  sdk::MediationSdk* mediationSdk = nullptr;
  DataController* data = nullptr;
  HomeController* home = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << i;
}

TEST_F(HomeControllerTest, TheBarIsTenthsOfItsWidthAndTheLabelsShowTheRecord) {
  struct Case {
    int exp;
    float width;
  };
  // Ten points fill 540 units, 54 a point; 13 gives 702, so the bar is not capped at its full
  // width. The record is changed directly, and SetUpUI has to run before the screen shows it.
  const Case cases[] = {{0, 0.0f}, {1, 54.0f}, {5, 270.0f}, {9, 486.0f}, {10, 540.0f}, {13, 702.0f}};
  GameData start = Record(1234);
  start.Level = 7;
  start.CurrentEXP = 9;
  OpenHome(start);
  EXPECT_EQ(home->txtLevelCurrent->text, "7");
  EXPECT_EQ(home->txtLevelNext->text, "8");
  EXPECT_EQ(home->txtGem->text, "1234");
  for (const Case& c : cases) {
    record().CurrentEXP = c.exp;
    home->SetUpUI();
    const glm::vec2 size = home->imgProgressBar->rectTransform()->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, c.width) << c.exp;
    EXPECT_FLOAT_EQ(size.y, 61.0f) << c.exp;
  }
}

TEST_F(HomeControllerTest, TheStartShowsTheCurrentCharacterTheBadgeAndEndsAnyTrial) {
  struct Case {
    int adsChar;
    bool badge;
  };
  for (const Case& c : {Case{5, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.adsChar);
    GameData start = Record(0, {0, 3}, c.adsChar);
    start.CurrentChar = 3;
    OpenHome(start);
    // The first pass proves the reset; in the second the value is already -1.
    EXPECT_EQ(data->CharacterTryByAds, -1);  // 1 on a fresh launch
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(ShownUnlocked());
    EXPECT_EQ(home->UICurrentSelectUI, 3);
    EXPECT_EQ(Active(home->CharAdsNotification), c.badge);
    EXPECT_TRUE(Active(home->goUI));
    EXPECT_FALSE(Active(home->goUISelectChar));
  }
  // The labels found their texts and the showcase its models.
  EXPECT_EQ(Complaints(), "");
}

TEST_F(HomeControllerTest, ThePanelOpensOnTheOfferInItsNormalLookWithTheCameraCloser) {
  OpenHome(Record(100, {0}, 5));
  // With character 5 on offer the panel opens there and not on the current character 0, and the
  // offer shows its normal look though it is not owned. 100 gems leave the buy button grey.
  home->OnBtnSelectCharClick();
  EXPECT_FALSE(Active(home->goUI));
  EXPECT_TRUE(Active(home->goUISelectChar));
  EXPECT_EQ(home->UICurrentSelectUI, 5);
  EXPECT_EQ(Shown(), 5);
  EXPECT_TRUE(ShownUnlocked());
  EXPECT_TRUE(Active(home->BtnAdsChar));
  EXPECT_TRUE(Active(home->goBtnCost));
  EXPECT_EQ(home->txtCost->text, "300");
  EXPECT_TRUE(BuyGreyed());
  EXPECT_EQ(record().CurrentChar, 0);  // not owned, so not selected

  RunFrames(20);  // 0.33 s: the 0.3 s moves are over
  ExpectNear(home->tfCharCamera->localPosition(), {0.13f, -1.0f, -3.25f});  // far enough back for the name above the head
  // Angles read back between 0 and 360, so a tilt of -1.07 appears as 358.93.
  ExpectNear(home->tfCharCamera->localEulerAngles(), {360.0f - 1.07f, 0.01f, 0.0f});

  home->OnBtnSelectCharQuitClick();
  RunFrames(20);
  EXPECT_TRUE(Active(home->goUI));
  EXPECT_FALSE(Active(home->goUISelectChar));
  ExpectNear(home->tfCharCamera->localPosition(), {0.0f, 0.0f, -4.93f});
  ExpectNear(home->tfCharCamera->localEulerAngles(), {360.0f - 5.42f, 0.0f, 0.0f});
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Active(home->CharAdsNotification));
}

TEST_F(HomeControllerTest, BrowsingOntoAnOwnedCharacterSelectsItAtOnce) {
  // Nothing is on offer, so the panel opens on 0: character 1 is merely looked at, while 2 is
  // owned and becomes current without a further tap. Leaving keeps that choice.
  OpenHome(Record(0, {0, 2}));
  home->OnBtnSelectCharClick();
  home->OnBtnNextClick();
  EXPECT_EQ(Shown(), 1);
  EXPECT_FALSE(ShownUnlocked());
  EXPECT_TRUE(Active(home->goBtnCost));
  EXPECT_EQ(record().CurrentChar, 0);

  home->OnBtnNextClick();
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(ShownUnlocked());
  EXPECT_FALSE(Active(home->goBtnCost));
  EXPECT_EQ(record().CurrentChar, 2);

  home->OnBtnSelectCharQuitClick();
  EXPECT_EQ(record().CurrentChar, 2);
  EXPECT_EQ(Shown(), 2);
}

// The showcase builds the model it shows; the others are built when the player first turns to them.
TEST_F(HomeControllerTest, OnlyTheShownCharacterIsBuiltUntilThePlayerTurnsToAnother) {
  GameData start = Record(0, {0, 3});
  start.CurrentChar = 3;
  OpenHome(start);
  const auto mesh = [&](int i) { return Models().ListModel[static_cast<size_t>(i)]->GetComponent<engine::MeshRenderer>()->mesh; };
  ASSERT_EQ(Models().NumberChar(), kRosterSize);
  for (int i = 0; i < kRosterSize; ++i) EXPECT_EQ(mesh(i) != nullptr, i == 3) << i;
  // The library check shows that a mesh not yet shown does not exist at all, not just that its
  // model has yet to receive it.
  EXPECT_EQ(engine::MeshLibrary::Of(engine).Get("Characters/Cat/CloseUp"), nullptr);

  home->OnBtnSelectCharClick();
  home->OnBtnNextClick();
  EXPECT_EQ(Shown(), 4);
  EXPECT_NE(mesh(4), nullptr);
  EXPECT_EQ(mesh(5), nullptr);
  EXPECT_EQ(Complaints(), "");
}

TEST_F(HomeControllerTest, OwningTheCharacterOnOfferSelectsItAndOffersAnother) {
  // The offered character is already in the owned list. The replacement is checked by its
  // properties, another unowned character from 1 up, not by a fixed number; the shown character is
  // then no longer the offer, so the try button is gone.
  OpenHome(Record(0, {0, 4}, 4));
  home->OnBtnSelectCharClick();
  EXPECT_EQ(record().CurrentChar, 4);
  EXPECT_NE(record().AdsChar, 4);
  EXPECT_GE(record().AdsChar, 1);
  EXPECT_FALSE(data->IsUnlockCharacter(record().AdsChar));
  EXPECT_EQ(record().CountShowFull, 3);
  EXPECT_FALSE(Active(home->BtnAdsChar));
  EXPECT_FALSE(Active(home->goBtnCost));
}

TEST_F(HomeControllerTest, TheBuyButtonIsGreyAndDeadBelowThreeHundredAndBuysAtThreeHundred) {
  struct Case {
    int gem;
    bool greyed;
    int gemAfterTap;
  };
  // The price is 300: 299 stays greyed and a tap leaves it untouched, 300 goes to 0 and 750 to
  // 450. The panel opens on the owned character 0, so one step on reaches character 1, which can
  // be bought.
  for (const Case& c : {Case{0, true, 0}, Case{299, true, 299}, Case{300, false, 0}, Case{750, false, 450}}) {
    SCOPED_TRACE(c.gem);
    OpenHome(Record(c.gem));
    home->OnBtnSelectCharClick();
    home->OnBtnNextClick();
    EXPECT_EQ(BuyGreyed(), c.greyed);
    if (!c.greyed) {
      EXPECT_EQ(home->GrayAllImage->Status, GrayAllImage::kNormal);
      EXPECT_EQ(home->btnCost->GetComponent<engine::Image>()->material, "");
    }

    TapOn(*home->goBtnCost);
    EXPECT_EQ(record().Gem, c.gemAfterTap);
    EXPECT_EQ(data->IsUnlockCharacter(1), !c.greyed);
    EXPECT_EQ(record().CurrentChar, c.greyed ? 0 : 1);
    EXPECT_EQ(Active(home->goBtnCost), c.greyed);
    EXPECT_TRUE(ShownUnlocked() != c.greyed);
    EXPECT_EQ(home->txtGem->text, std::to_string(c.gemAfterTap));
  }
}

TEST_F(HomeControllerTest, AStrayBuyClickNeitherBuysTwiceNorRunsTheBalanceNegative) {
  OpenHome(Record(400));
  home->OnBtnSelectCharClick();
  home->OnBtnNextClick();
  // Direct calls get past the greyed or hidden button, so the handler has to refuse on its own:
  // first because 1 is owned, then because 100 gems do not cover 300.
  home->OnBtnCostClick();
  home->OnBtnCostClick();  // now owned
  EXPECT_EQ(record().Gem, 100);
  EXPECT_EQ(std::count(record().UnlockChar.begin(), record().UnlockChar.end(), 1), 1);
  home->OnBtnNextClick();
  home->OnBtnCostClick();  // 100 gems
  EXPECT_EQ(record().Gem, 100);
  EXPECT_FALSE(data->IsUnlockCharacter(2));
}

TEST_F(HomeControllerTest, TheBrowseButtonsHideAtBothEndsOfTheRoster) {
  OpenHome(Record(0));
  home->OnBtnSelectCharClick();
  for (int i = 0; i <= kLast; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(home->UICurrentSelectUI, i);
    EXPECT_EQ(Active(home->goBtnBack), i != 0);
    EXPECT_EQ(Active(home->goBtnNext), i != kLast);
    if (i < kLast) TapOn(*home->goBtnNext);
  }
  home->OnBtnNextClick();  // past the end: ignored
  EXPECT_EQ(home->UICurrentSelectUI, kLast);
  EXPECT_EQ(Shown(), kLast);
  for (int i = kLast; i > 0; --i) TapOn(*home->goBtnBack);
  EXPECT_EQ(home->UICurrentSelectUI, 0);
  EXPECT_FALSE(Active(home->goBtnBack));
  EXPECT_TRUE(Active(home->goBtnNext));
  home->OnBtnBackClick();
  EXPECT_EQ(home->UICurrentSelectUI, 0);
}

TEST_F(HomeControllerTest, TheTrialVideoLendsTheOfferUntilTheNextHomeStart) {
  GameData start = Record(0, {0}, 6);
  // A count other than zero, so that the reset after the video can be seen.
  start.CountShowFull = 3;
  OpenHome(start);
  // Without a loaded video the try button does nothing, so the tap has to wait.
  WaitForVideo();
  home->OnBtnSelectCharClick();
  TapOn(*home->BtnAdsChar);
  ASSERT_GT(FramesUntil([this] { return data->CharacterTryByAds != -1; }, 600), 0);

  EXPECT_EQ(data->CharacterTryByAds, 6);
  EXPECT_EQ(record().AdsChar, -1);
  EXPECT_EQ(record().CountShowFull, 0);
  EXPECT_TRUE(Active(home->goUI));
  EXPECT_FALSE(Active(home->goUISelectChar));
  EXPECT_FALSE(Active(home->CharAdsNotification));
  EXPECT_EQ(Shown(), 6);
  EXPECT_TRUE(ShownUnlocked());
  EXPECT_FALSE(data->IsUnlockCharacter(6));
  const auto saved = Saved();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->AdsChar, -1);
  EXPECT_EQ(saved->CountShowFull, 0);

  // Back in the panel the tried character keeps its normal look, but is not offered again.
  home->OnBtnSelectCharClick();
  EXPECT_FALSE(Active(home->BtnAdsChar));
  // With the offer used up the panel opens on 0, and six steps reach the tried character.
  for (int i = 0; i < 6; ++i) home->OnBtnNextClick();
  EXPECT_TRUE(ShownUnlocked());
  EXPECT_FALSE(Active(home->BtnAdsChar));
  home->OnBtnSelectCharQuitClick();
  EXPECT_EQ(Shown(), 6);

  // A fresh home start ends the loan, and the showcase falls back to the current character 0.
  LoadHome();
  EXPECT_EQ(data->CharacterTryByAds, -1);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(HomeControllerTest, WhileATrialRunsTheOfferHasNoTryButton) {
  OpenHome(Record(0, {0}, 5));
  // Set after the home start, which would have put it back to -1.
  data->CharacterTryByAds = 3;  // a trial taken while another offer came up
  home->OnBtnSelectCharClick();
  EXPECT_EQ(home->UICurrentSelectUI, 5);
  EXPECT_FALSE(Active(home->BtnAdsChar));
  home->OnBtnSelectCharQuitClick();
  EXPECT_EQ(Shown(), 3);  // the tried character, not the current one
}

TEST_F(HomeControllerTest, WithNoVideoLoadedTheTryButtonChangesNothing) {
  // Has to come before OpenHome, which would otherwise boot with videos always available.
  Boot(sdk::AdFill::Never());
  OpenHome(Record(0, {0}, 6));
  RunFrames(60);
  home->OnBtnSelectCharClick();
  TapOn(*home->BtnAdsChar);
  // Five seconds, longer than the two a video would take, so a late reward would show.
  RunFrames(300);
  EXPECT_EQ(data->CharacterTryByAds, -1);
  EXPECT_EQ(record().AdsChar, 6);
  EXPECT_TRUE(Active(home->goUISelectChar));
  EXPECT_TRUE(Active(home->BtnAdsChar));
}

TEST_F(HomeControllerTest, PlaySavesThePurchaseAndOpensTheRace) {
  OpenHome(Record(300));
  home->OnBtnSelectCharClick();
  home->OnBtnNextClick();
  home->OnBtnCostClick();
  home->OnBtnSelectCharQuitClick();
  EXPECT_FALSE(Saved().has_value());  // a purchase alone is not saved

  // Gives the camera's 0.3 s return time to finish before the tap.
  RunFrames(20);
  TapOn(*engine.Find("BtnTap2Play"));
  EXPECT_EQ(engine.ActiveSceneIndex(), kRace);
  const auto saved = Saved();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Gem, 0);
  EXPECT_EQ(saved->CurrentChar, 1);
  EXPECT_EQ(saved->UnlockChar, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Complaints(), "");
}

TEST_F(HomeControllerTest, TheGemIconAndLabelPulseAndSettleBack) {
  OpenHome(Record(10));
  // Counting the frame in LoadHome, the first check falls 3 frames in and the second 13, about
  // 0.22 s, by which time the pulse is over.
  RunFrames(2);
  EXPECT_GT(home->goGemIcon->transform().localScale().x, 1.0f);
  EXPECT_GT(home->txtGem->transform().localScale().x, 1.0f);
  RunFrames(10);
  ExpectNear(home->goGemIcon->transform().localScale(), glm::vec3(1.0f));
  ExpectNear(home->txtGem->transform().localScale(), glm::vec3(1.0f));
}

// --- Settings: the language of the labels ---------------------------------------------------

engine::Text& LabelWithKey(engine::Engine& engine, const std::string& key) {
  for (auto* label : engine.FindObjectsOfType<LabelLanguages>(true))
    if (label->KEY == key) return *label->GetComponent<engine::Text>();
  // A reference cannot be empty, so an unknown key marks the test failed and returns some other
  // label to let it go on.
  ADD_FAILURE() << "no label " << key;
  return *engine.FindObjectOfType<engine::Text>();
}

// The settings button opens the language choice; a choice re-labels the screen at once, is kept
// in the preference store and is applied again when the home screen next starts.
TEST_F(HomeControllerTest, TheHomeMusicLoopsQuietlyAndEveryButtonPressedClicks) {
  Boot();
  // The recorder is swapped in between boot and scene load, because the music starts with the home
  // screen. Ownership moves to the platform services; the plain pointer is kept to read what was
  // played.
  auto owned = std::make_unique<testing_support::RecordingAudioOutput>();
  auto* sound = owned.get();
  engine.GetSystem<engine::PlatformServices>()->SetAudio(std::move(owned));
  OpenHome(Record(100));
  ASSERT_EQ(sound->Clips(), (std::vector<std::string>{GameSounds::kHomeMusic}));
  EXPECT_TRUE(sound->started[0].loop);
  EXPECT_LE(sound->started[0].volume, 0.5f) << "music stays under the screen's own sounds";
  int clicks = 0;
  // The order matters: a button must be on screen when tapped, so the settings are closed before
  // the panel opens, and the panel is left last. The expected count rises by one a tap, which
  // catches a doubled click sound as well as a missing one.
  for (const char* button : {"BtnSetting", "BtnSettingClose", "BtnSelectChar", "BtnNext", "BtnSelectCharQuit"}) {
    TapOn(*engine.Find(button));
    EXPECT_EQ(sound->Count(GameSounds::kClick), ++clicks) << button;
  }
  EXPECT_TRUE(sound->Sounding(GameSounds::kHomeMusic));
}

TEST_F(HomeControllerTest, TheSettingsButtonLetsThePlayerChooseAndKeepTheLanguage) {
  OpenHome(Record(100));
  auto* settings = engine.FindObjectOfType<LanguageSetting>();
  ASSERT_NE(settings, nullptr);
  engine::Text& play = LabelWithKey(engine, "TAP TO PLAY");
  EXPECT_EQ(play.text, "TAP TO PLAY") << "until a choice the labels show their own texts";
  EXPECT_FALSE(Active(home->goSetting));
  TapOn(*engine.Find("BtnSetting"));
  ASSERT_TRUE(Active(home->goSetting));

  TapOn(*engine.Find("BtnVietnamese"));
  EXPECT_EQ(play.text, "CHẠM ĐỂ CHƠI");
  EXPECT_EQ(LabelWithKey(engine, "LANGUAGE").text, "NGÔN NGỮ");
  EXPECT_TRUE(Active(settings->goCheckVn));
  EXPECT_FALSE(Active(settings->goCheckEn));
  // Opens the store a second time from its folder, so the choice must have reached the file.
  EXPECT_EQ(engine::PlayerPrefs(engine.Logger(), temp.Path() / "data").GetString("LANGUAGE"), "vn");
  TapOn(*engine.Find("BtnSettingClose"));
  EXPECT_FALSE(Active(home->goSetting));

  Language::Unload();  // as at a new launch: no dictionary until the home screen applies the choice
  LoadHome();
  EXPECT_EQ(LabelWithKey(engine, "TAP TO PLAY").text, "CHẠM ĐỂ CHƠI");
  home->OnBtnSettingClick();
  TapOn(*engine.Find("BtnEnglish"));
  EXPECT_EQ(LabelWithKey(engine, "TAP TO PLAY").text, "TAP TO PLAY");
  EXPECT_EQ(LabelWithKey(engine, "DAILY SPIN").text, "DAILY SPIN");
  EXPECT_EQ(engine::PlayerPrefs(engine.Logger(), temp.Path() / "data").GetString("LANGUAGE"), "en");
  EXPECT_EQ(Complaints(), "");
}

TEST_F(HomeControllerTest, AStoredLanguageTheGameLacksIsLoggedAndTheLabelsKeepTheirTexts) {
  Boot();
  // Must be stored before the scene loads, as the home screen applies the language at its start.
  engine.GetSystem<engine::PlatformServices>()->Prefs().SetString("LANGUAGE", "klingon");
  OpenHome(Record(100));
  EXPECT_NE(Complaints().find("klingon"), std::string::npos) << Complaints();
  EXPECT_EQ(LabelWithKey(engine, "TAP TO PLAY").text, "TAP TO PLAY");
  EXPECT_FALSE(engine.FindObjectOfType<LanguageSetting>()->Current().has_value());
}

// --- The daily spin of the fortune wheel --------------------------------------------------------

// Centre of a rectangle on the screen.
glm::vec2 Centre(const engine::GameObject& object) {
  const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// One spin a day: the sector drawn pays its gems into the save at once; when the wheel stops that
// sector sits under the pointer and the prize and the new balance show.
TEST_F(HomeControllerTest, TheDailySpinPaysItsSectorOnceADayIntoTheSave) {
  OpenHome(Record(100));
  auto* spin = engine.FindObjectOfType<DailySpin>();
  ASSERT_NE(spin, nullptr);
  ASSERT_EQ(spin->Prizes.size(), static_cast<size_t>(spin->Wheel->NumberOfReward()));
  EXPECT_TRUE(Active(spin->goBtnSpin)) << "a first visit may spin";
  int gems = 100;
  constexpr int kDay = 9500;
  // The day number is passed in, so the test does not depend on the clock, and the second pass
  // shows that a new day allows another spin.
  for (int day : {kDay, kDay + 1}) {
    ASSERT_TRUE(spin->Spin(day)) << day;
    // The result is fixed as soon as the spin begins, well before the wheel stops.
    const int won = spin->Prizes[static_cast<size_t>(spin->Wheel->Result)];
    gems += won;
    EXPECT_GT(won, 0);
    EXPECT_EQ(record().Gem, gems);
    ASSERT_TRUE(Saved().has_value());
    EXPECT_EQ(Saved()->Gem, gems) << "paid into the save before the wheel stops";
    EXPECT_FALSE(Active(spin->goBtnSpin));
    EXPECT_TRUE(Active(spin->goPanel));
    EXPECT_FALSE(spin->Spin(day)) << "no second spin while the wheel turns";

    RunFrames(245);  // just over the 4 s turn
    // The wheel has stopped by now, so this refusal can come from the day alone.
    EXPECT_FALSE(spin->Spin(day)) << "a second spin the same day";
    EXPECT_EQ(record().Gem, gems);
    EXPECT_TRUE(spin->CanSpin(day + 1));
    EXPECT_EQ(spin->txtPrize->text, "+" + std::to_string(won));
    EXPECT_EQ(home->txtGem->text, std::to_string(gems));
    // Rectangles are read directly below, so the turned wheel has to be laid out first.
    engine.FindObjectOfType<engine::Canvas>()->UpdateLayout();
    const glm::vec2 pointer = Centre(*engine.Find("Pointer"));
    const glm::vec2 winner = Centre(*engine.Find("Sector" + std::to_string(spin->Wheel->Result)));
    EXPECT_NEAR(winner.x, pointer.x, 1.0f) << "the winning sector stops under the pointer";
    EXPECT_LT(winner.y, pointer.y);
    // The winner must also be the highest sector: y grows upwards, and no other centre may rise
    // more than half a unit above it.
    for (int i = 0; i < spin->Wheel->NumberOfReward(); ++i)
      EXPECT_LE(Centre(*engine.Find("Sector" + std::to_string(i))).y, winner.y + 0.5f) << i;
    TapOn(*spin->goBtnClose);
    EXPECT_FALSE(Active(spin->goPanel));
  }
  EXPECT_EQ(engine::PlayerPrefs(engine.Logger(), temp.Path() / "data").GetInt("DAILY_SPIN_DAY"), kDay + 1);
  EXPECT_EQ(Complaints(), "");
}

TEST_F(HomeControllerTest, ASpinDayAheadOfTheClockIsLoggedAndDoesNotLockTheWheel) {
  Boot();
  // A stored day 400 ahead, as after the clock was set back, would otherwise block spins for more
  // than a year.
  engine.GetSystem<engine::PlatformServices>()->Prefs().SetInt("DAILY_SPIN_DAY", DailySpin::Today() + 400);
  OpenHome(Record(100));
  auto* spin = engine.FindObjectOfType<DailySpin>();
  EXPECT_TRUE(Active(spin->goBtnSpin));
  EXPECT_NE(Complaints().find("ahead of today"), std::string::npos) << Complaints();
  TapOn(*spin->goBtnSpin);  // today, by the device's clock
  EXPECT_TRUE(Active(spin->goPanel));
  EXPECT_GT(record().Gem, 100);
  EXPECT_EQ(engine.GetSystem<engine::PlatformServices>()->Prefs().GetInt("DAILY_SPIN_DAY"), DailySpin::Today());
}

TEST(DailySpinDayTest, DaysCountFromTheStartOfTheTimeHelpersEpochInLocalTime) {
  struct Case {
    double stamp;
    int day;
  };
  // Days are rounded down, not toward zero: -1 second falls in day -1, and 9500.5 days count as
  // 9500.
  for (const Case c : {Case{0.0, 0}, Case{86399.9, 0}, Case{86400.0, 1}, Case{-1.0, -1}, Case{9500.5 * 86400.0, 9500}})
    EXPECT_EQ(DailySpin::DayOf(c.stamp), c.day) << c.stamp;
}

}  // namespace
