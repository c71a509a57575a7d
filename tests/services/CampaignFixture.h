#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebRequests.h"
#include "engine/platform/PlatformServices.h"
#include "src/services/QRVAdsController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHttpServer.h"

namespace services_tests {

inline constexpr const char* kApplicationId = "5f0e1d2c3b4a59687766ab01";

/// What outlives the engine: the data folder and the servers (so the web layer's connections
/// close before a server stops).
struct CampaignHolder {
  engine::tests::TempFolder data;
  testing_support::TestHttpServer server;
};

/// A game start with the campaign provider, the web layer and platform services whose data
/// folder outlives each start, so a test can start the game again over the same cache.
class CampaignFixture : public CampaignHolder, public testing_support::EngineFixture {
protected:
  /// Platform services and the web layer, with these settings on top of the game's.
  void Boot(std::vector<std::string> settings, engine::WebOptions web = {}) {
    engine::PlatformConfig config;
    config.dataDir = data.Path();
    config.assetsDir = FREEZELINE_ASSETS_DIR;
    config.settingOverrides = std::move(settings);
    config.settingOverrides.push_back(std::string("application_id=") + kApplicationId);
    platform = &engine.AddSystem<engine::PlatformServices>(engine.Logger(), config);
    webRequests = &engine.AddSystem<engine::WebRequests>(engine, web, &platform->Reachability());
  }

  /// A new provider, as at a start of the game; returns once its start routine and downloads
  /// have ended (the network is real, so a millisecond of real time passes between frames).
  QRVAdsController& StartProvider(const std::function<void(QRVAdsController&)>& configure = {}) {
    for (auto* old : engine.FindObjectsOfType<QRVAdsController>()) old->gameObject().SetActive(false);
    QRVAdsController::instance = nullptr;
    auto& provider = engine.CreateGameObject("Services").AddComponent<QRVAdsController>();
    if (configure) configure(provider);
    RunFrames(61);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (provider.RunningCoroutineCount() > 0 && std::chrono::steady_clock::now() < end) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return provider;
  }

  std::filesystem::path CachePath() const { return data.Path() / "ads_inhouse_data.dat"; }
  bool Cached(const std::string& name) const { return std::filesystem::is_regular_file(data.Path() / name); }
  /// Every file in the data folder and below it, by name relative to it.
  std::vector<std::string> FilesInData() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
      if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), data.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::PlatformServices* platform = nullptr;
  engine::WebRequests* webRequests = nullptr;
};

}  // namespace services_tests
