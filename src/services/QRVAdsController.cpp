/*
 * Keeps a campaign list on disk, refreshes it from the service and downloads its media, as a chain
 * of coroutines. Start fills in the settings, IEStart loads the cache and asks the service,
 * FetchedCampaigns swaps the list, and IEDownload fetches the files one by one. The shared state
 * is campaigns: a failure before the swap leaves the cached list in use. Status reports run apart
 * from this chain.
 */
#include "src/services/QRVAdsController.h"

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformServices.h"
#include "src/services/AdsCampaignStatus.h"
#include "src/services/ServiceHost.h"

engine::Ref<QRVAdsController> QRVAdsController::instance;

namespace {

// Answers are logged as they came, but a huge one would bury the log.
constexpr size_t kMostLoggedBytes = 4096;

}  // namespace

void QRVAdsController::Start() {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (platform) {
    // Only empty values are filled in, so a key or address set before Start wins over the
    // settings.
    if (appKey.empty()) appKey = platform->GetSettings().Get(engine::Settings::kApplicationId).value_or("");
    const auto host = ServiceHost::FromSettings(platform->GetSettings(), engine::Settings::kCampaignHost);
    if (host && GET_ADS_LIST_URL.empty()) GET_ADS_LIST_URL = *host + "/api/camp/get";
    if (host && UPDATE_CAMP_URL.empty()) UPDATE_CAMP_URL = *host + "/api/camp/update";
  }
  StartCoroutine(IEStart());
}

void QRVAdsController::OnDestroy() {
  // Another controller being destroyed must not clear the registered one.
  if (instance == this) instance = nullptr;
}

std::filesystem::path QRVAdsController::DataFolder() const {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  return platform ? platform->Data().Path() : std::filesystem::path();
}

engine::Routine QRVAdsController::IEStart() {
  if (!instance) instance = this;
  co_await engine::WaitSeconds{kStartDelay};
  // LoadData and SaveData both use dataPath, so it is set before either runs.
  dataPath = DataFolder() / kCacheFileName;
  LoadData();
  if (GET_ADS_LIST_URL.empty()) {
    Logger().Warning("QRVAdsController: no campaign_host set; campaigns come from the cache only");
    co_return;
  }
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  const int os = platform ? AdsCampaignStatus::OsCode(platform->GetDevice()) : 2;
  auto request = engine::WebRequest::Get(
      GetEngine(), GET_ADS_LIST_URL + "?appId=" + ServiceHost::QueryEscape(appKey) + "&os=" + std::to_string(os));
  const engine::WebResult& answer = co_await request.Send();
  if (!answer.Succeeded()) {
    Logger().Warning(answer.error);
    co_return;
  }
  Logger().Info(answer.body.size() <= kMostLoggedBytes
                    ? answer.body
                    : answer.body.substr(0, kMostLoggedBytes) + "... (" + std::to_string(answer.body.size()) + " bytes)");
  // Parsed into a separate object, so an exception leaves campaigns untouched.
  AdsCampaignCollection fetched;
  try {
    fetched = AdsCampaignCollection::FromJson(answer.body);
  } catch (const std::exception& e) {
    Logger().Error(std::string("QRVAdsController: ") + e.what() + "; the cached campaigns stay");
    co_return;
  }
  // FetchedCampaigns dereferences result without a check of its own.
  if (!fetched.result) co_return;
  FetchedCampaigns(std::move(fetched));
}

// The comparison needs the old list, so it comes before campaigns is replaced.
void QRVAdsController::FetchedCampaigns(AdsCampaignCollection fetched) {
  const std::filesystem::path folder = DataFolder();
  std::vector<AdsElement> downloads;
  for (const AdsCampaign& campaign : *fetched.result) {
    // A campaign is skipped only if it is both known and wholly cached. Otherwise all its media
    // are queued: with one of three files missing, all three are fetched again.
    if (!campaigns.IsCampaignNew(campaign) && campaign.IsCampaignCached(folder)) continue;
    downloads.insert(downloads.end(), campaign.arrImages.begin(), campaign.arrImages.end());
  }
  campaigns = std::move(fetched);
  // The list is saved before its media arrive; GetAdsElementWithType leaves out elements whose
  // file is not there yet.
  SaveData();
  StartCoroutine(IEDownload(std::move(downloads)));
}

// Taken by value so the coroutine owns the elements after the caller returns. Awaiting each
// download keeps them one at a time, and a failed one only ends its own routine.
engine::Routine QRVAdsController::IEDownload(std::vector<AdsElement> elements) {
  for (AdsElement& element : elements) co_await StartCoroutine(IEDownloadElement(std::move(element)));
}

engine::Routine QRVAdsController::IEDownloadElement(AdsElement element) {
  const auto path = element.GetAdsPath(DataFolder());
  if (!path) {
    Logger().Warning("QRVAdsController: medium name '" + element.name +
                     "' is not a plain file name; it is not downloaded");
    co_return;
  }
  auto request = engine::WebRequest::Get(GetEngine(), element.url);
  const engine::WebResult& answer = co_await request.Send();
  if (!answer.Succeeded()) {
    Logger().Warning(answer.error);
    co_return;
  }
  try {
    // Downloaded bytes are stored as they came, never run; only the views decode them.
    engine::WriteFileAtomically(*path, answer.body, false);
  } catch (const std::exception& e) {
    Logger().Error(std::string("Fail to cache ads") + e.what());
  }
}

void QRVAdsController::UpdateAdsCampaign(const std::string& campId, int act, int type) {
  StartCoroutine(_UpdateAdsCampaign(appKey, campId, act, type));
}

// The strings are taken by value because the routine can outlive the caller's references. Without
// an address or platform the report is dropped silently.
engine::Routine QRVAdsController::_UpdateAdsCampaign(std::string appId, std::string campId, int act, int type) {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  if (UPDATE_CAMP_URL.empty() || !platform) co_return;
  const AdsCampaignStatus status(std::move(appId), std::move(campId), act, type, platform->GetDevice());
  auto request =
      engine::WebRequest::Post(GetEngine(), UPDATE_CAMP_URL, nlohmann::ordered_json(status).dump(), "application/json");
  co_await request.Send();
}
