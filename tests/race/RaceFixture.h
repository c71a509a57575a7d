#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "src/race/GameplayController.h"
#include "src/race/LeaderBoardController.h"
#include "src/services/AdsController.h"
#include "src/services/MediationAdsController.h"
#include "src/state/DataController.h"
#include "tests/racers/RacerFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace testing_support {

/// Outlives the engine: the save folder and what the templates' builders count.
struct RaceHolder {
  engine::tests::TempFolder data;
  int gunshots = 0;  ///< gunshot-sound copies made
  std::vector<int> loadedScenes;  ///< build indices of the scenes loaded, in order
};

/// A race controller that runs the race, on a flat floor with bare racers, its panels and labels,
/// a gunshot template that counts its copies and, on request, the data owner with a catalogue.
class RaceFixture : public RaceHolder, public RacerFixture {
protected:
  void SetUp() override {
    testing_support::AddPlatformServices(engine, data.Path());
    engine.AddSystem<engine::TweenSystem>();
    for (int scene : {1, 2, 3}) engine.RegisterScene(scene, "Scene" + std::to_string(scene), nullptr);
    race = &engine.CreateGameObject("GameplayController").AddComponent<GameplayController>();
    race->AWPSound = &engine.Prefabs().Register("Sounds/AWP", [this](engine::GameObject&) { ++gunshots; });
    race->Continue = &Panel("Continue");
    race->Gameover = &Panel("Gameover");
    race->Win = &Panel("Win");
    race->Ranking = &Panel("Ranking");
    race->txtTimeCountDown = &Label("txtTimeCountDown");
    race->txtWaitContinue = &Label("txtWaitContinue");
    race->txtGemWin = &Label("txtGemWin");
    race->txtCurrentLv = &Label("txtCurrentLv");
    race->txtNextLv = &Label("txtNextLv");
    race->txtRank1 = &Label("txtRank1");
    race->txtRank2 = &Label("txtRank2");
    race->txtRank3 = &Label("txtRank3");
    race->imgWaitContinue = &engine.CreateGameObject("imgWaitContinue").AddComponent<engine::Image>();
    engine.AddSceneLoadedListener([this](int scene) { loadedScenes.push_back(scene); });
  }

  /// The ad front and the mediation adapter, persistent as at boot, over a local SDK that fills
  /// every request quickly; interstitials are counted in the record.
  sdk::MediationSdk& Ads(GameData* record = nullptr) {
    sdk::MediationSdk::Options options;
    options.fill = sdk::AdFill::Always();
    options.loadSeconds = 0.2;
    options.showSeconds = 0.5;
    auto& sdk = engine.AddSystem<sdk::MediationSdk>(engine, options);
    engine.AddSystem<sdk::AttributionSdk>(engine, RaceHolder::data.Path());
    auto& boot = engine.CreateGameObject("AdServices");
    boot.AddComponent<MediationAdsController>("0a1b2c3d4");
    boot.AddComponent<AdsController>().gameDataSource = [record] { return record; };
    return sdk;
  }
  /// Runs until the SDK has an interstitial and a rewarded video loaded and nothing on screen.
  void WaitForAds(const sdk::MediationSdk& sdk) {
    ASSERT_GT(FramesUntil([&sdk] {
                return sdk.IsInterstitialReady() && sdk.IsRewardedVideoAvailable() && !sdk.IsShowing();
              }, 600),
              0);
  }
  /// How often the SDK was asked to show an interstitial.
  static int Interstitials(const sdk::MediationSdk& sdk) {
    int n = 0;
    for (const auto& call : sdk.Calls()) n += call == "ShowInterstitial" ? 1 : 0;
    return n;
  }
  /// The live board on its own canvas rectangle.
  LeaderBoardController& Board() {
    engine::GameObject& panel = engine.CreateGameObject("LeaderBoard");
    engine::RectTransform::Of(panel);
    auto& board = panel.AddComponent<LeaderBoardController>();
    race->LeaderBoardController = &board;
    return board;
  }

  /// The data owner with a catalogue of `levels` levels, each paying gemReward.
  DataController& Data(int levels = 20, int gemReward = 100) {
    auto& data = engine.CreateGameObject("Services").AddComponent<DataController>();
    data.ListMapData.resize(static_cast<size_t>(levels));
    for (int i = 0; i < levels; ++i) {
      data.ListMapData[static_cast<size_t>(i)].LevelID = i + 1;
      data.ListMapData[static_cast<size_t>(i)].GemReward = gemReward;
      data.ListMapData[static_cast<size_t>(i)].TimeOut = 60;
    }
    return data;
  }
  /// A named racer listed in the race, with its ranking record.
  AdvancedWalkerController& Listed(const std::string& name, const glm::vec3& at = glm::vec3(0.0f)) {
    AdvancedWalkerController& w = Walker(at, name.c_str());
    w.NameID = name;
    race->listAWC.emplace_back(&w);
    race->AddRanking(name, PlayerRecord{});
    return w;
  }
  engine::GameObject& Panel(const char* name) {
    engine::GameObject& panel = engine.CreateGameObject(name);
    panel.SetActive(false);
    return panel;
  }
  engine::Text& Label(const char* name) { return engine.CreateGameObject(name).AddComponent<engine::Text>(); }
  /// Ticks of the tick service.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) race->OnTick();
  }

  GameplayController* race = nullptr;
};

}  // namespace testing_support
