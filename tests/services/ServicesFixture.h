#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/TextAssets.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/SocialSdk.h"
#include "src/services/AdsController.h"
#include "src/services/AnalyticsServiceController.h"
#include "src/services/MediationAdsController.h"
#include "src/state/GameData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace services_tests {

inline constexpr const char* kAppKey = "0a1b2c3d4";

/// What the services' callbacks reach; it outlives the engine.
struct ServicesHolder {
  engine::tests::TempFolder temp;
  GameData record;
  std::vector<std::string> trace;
};

/// A headless boot object with the ad front and the mediation adapter over fast SDK stand-ins.
class ServicesFixture : public ServicesHolder, public testing_support::EngineFixture {
protected:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kShowSeconds = 2.0;

  static sdk::MediationSdk::Options FastAds(sdk::AdFill fill = sdk::AdFill::Always()) {
    sdk::MediationSdk::Options options;
    options.fill = fill;
    options.loadSeconds = kLoadSeconds;
    options.showSeconds = kShowSeconds;
    options.advertiserId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    return options;
  }

  /// Adds the mediation and attribution stand-ins and a boot object with both ad components.
  void BootAds(sdk::MediationSdk::Options options = FastAds()) {
    mediationSdk = &engine.AddSystem<sdk::MediationSdk>(engine, options);
    attributionSdk = &engine.AddSystem<sdk::AttributionSdk>(engine, temp.Path());
    auto& boot = engine.CreateGameObject("Services");
    mediation = &boot.AddComponent<MediationAdsController>(kAppKey);
    ads = &boot.AddComponent<AdsController>();
    ads->gameDataSource = [this] { return &record; };
  }

  /// Runs frames for a span of real (here also game) time.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  /// Runs until an interstitial is loaded; fails the test after 10 s.
  void WaitForInterstitial() {
    ASSERT_GT(FramesUntil(
                  [this] { return mediationSdk->IsInterstitialReady() && !mediationSdk->IsShowing(); }, 600),
              0);
  }
  void WaitForRewardedVideo() {
    ASSERT_GT(
        FramesUntil([this] { return mediationSdk->IsRewardedVideoAvailable() && !mediationSdk->IsShowing(); },
                    600),
        0);
  }

  /// Writes a packed asset into a temporary assets folder and serves it.
  void PackAsset(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(temp.Path() / "assets" / "Resources");
    std::ofstream(temp.Path() / "assets" / "Resources" / (name + ".txt"), std::ios::binary) << text;
    if (!textAssets)
      textAssets = std::make_unique<engine::TextAssets>(engine.Logger(), temp.Path() / "assets");
  }

  int CallCount(const std::string& call) const {
    int n = 0;
    for (const auto& c : mediationSdk->Calls()) n += c == call ? 1 : 0;
    return n;
  }

  sdk::MediationSdk* mediationSdk = nullptr;
  sdk::AttributionSdk* attributionSdk = nullptr;
  MediationAdsController* mediation = nullptr;
  AdsController* ads = nullptr;
  std::unique_ptr<engine::TextAssets> textAssets;
};

}  // namespace services_tests
