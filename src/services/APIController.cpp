/*
 * Keeps one persistent client that turns a race outcome into a JSON POST. Start claims the shared
 * instance and fills the application id and URL from the settings. LevelTracking builds the event
 * from them and starts IEPostPlayerInfo, which sends it once and logs the result without telling
 * the caller.
 */
#include "src/services/APIController.h"

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/PlatformServices.h"
#include "src/services/APILevelEvent.h"
#include "src/services/ServiceHost.h"

engine::Ref<APIController> APIController::instance;

void APIController::Start() {
  if (instance && instance != this) {
    GetEngine().Destroy(&gameObject());
    return;
  }
  instance = this;
  GetEngine().DontDestroyOnLoad(gameObject());
  if (auto* platform = GetEngine().GetSystem<engine::PlatformServices>()) {
    // An id already set on the component takes precedence over the setting.
    if (appId.empty()) appId = platform->GetSettings().Get(engine::Settings::kApplicationId).value_or("");
    if (const auto host = ServiceHost::FromSettings(platform->GetSettings(), engine::Settings::kEventApiHost))
      url = URL(*host);
  }
}

void APIController::OnDestroy() {
  // A duplicate destroyed by Start must not clear the reference to the registered instance.
  if (instance == this) instance = nullptr;
}

void APIController::LevelTracking(const std::string& name, const std::string& value) {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (url.LevelURL.empty() || !platform) {
    if (!reportedNoHost_) Logger().Warning("APIController: no event_api_host set; level events are not sent");
    reportedNoHost_ = true;
    return;
  }
  APILevelEvent event(appId, platform->GetDevice());
  event.name = name;
  event.value = value;
  event.iapType = 1;
  StartCoroutine(IEPostPlayerInfo(nlohmann::ordered_json(event).dump(), url.LevelURL));
}

// Both strings are taken by value because the coroutine can outlive the caller's temporaries, such
// as the dumped JSON.
engine::Routine APIController::IEPostPlayerInfo(std::string strRequest, std::string strUrl) {
  auto request = engine::WebRequest::Post(GetEngine(), std::move(strUrl), std::move(strRequest), "application/json");
  const engine::WebResult& result = co_await request.Send();
  if (!result.Succeeded()) {
    Logger().Warning("Error : " + result.error);
  } else {
    Logger().Info("Form upload complete!");
  }
}
