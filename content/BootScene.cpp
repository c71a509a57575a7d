#include "content/BootScene.h"

#include <functional>
#include <utility>

#include "content/PromoViews.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "src/race/GlobalTimer.h"
#include "src/services/APIController.h"
#include "src/services/AdsController.h"
#include "src/services/AnalyticsServiceController.h"
#include "src/services/MediationAdsController.h"
#include "src/services/QRVAdsController.h"
#include "src/services/QRVInterstitialAds.h"
#include "src/services/QRVVideoAds.h"
#include "src/state/DataController.h"

void BuildBootScene(engine::Engine& engine) {
  auto& services = engine.CreateGameObject("Services");
  auto* platform = engine.GetSystem<engine::PlatformServices>();
  const std::string appKey =
      platform ? platform->GetSettings().Get(engine::Settings::kMediationAppKey).value_or("") : "";

  // Components start in the order they are added: the data owner first so it is registered before
  // anything asks for it, then the tick, the ad SDK, the ad front, and last the analytics adapter,
  // whose remote configuration fetch ends the boot with LoadData and SetUpData.
  services.AddComponent<DataController>();
  services.AddComponent<GlobalTimer>();
  services.AddComponent<MediationAdsController>(appKey);
  auto& ads = services.AddComponent<AdsController>();
  auto& analytics = services.AddComponent<AnalyticsServiceController>();
  // The player event client and the cross-promotion provider live on from here, so the views of
  // later scenes find the provider with its cache loaded.
  services.AddComponent<APIController>();
  auto& promotion = services.AddComponent<QRVAdsController>();
  const PromoViewTemplates views = RegisterPromoViewTemplates(engine);
  promotion.verticalInterstitialAdsTemplate = views.verticalInterstitial;
  promotion.landscapeInterstitialAdsTemplate = views.landscapeInterstitial;
  promotion.verticalVideoAdsTemplate = views.verticalVideo;
  promotion.landscapeVideoAdsTemplate = views.landscapeVideo;
  promotion.spawnInterstitial = [](engine::Engine& e, const engine::Prefab& view, const AdsElement& element) {
    QRVInterstitialAds::Spawn(e, view, element);
  };
  promotion.spawnVideo = [](engine::Engine& e, const engine::Prefab& view, const AdsElement& element,
                            std::function<void()> onCloseAndReward, std::function<void()> onClose) {
    QRVVideoAds::Spawn(e, view, element, std::move(onCloseAndReward), std::move(onClose));
  };

  ads.gameDataSource = [] {
    auto* data = DataController::Instance();
    return data ? &data->GetGameData() : nullptr;
  };
  analytics.loadData = [] {
    if (auto* data = DataController::Instance()) data->LoadData();
  };
  analytics.textAssets = platform ? &platform->Assets() : nullptr;
}
