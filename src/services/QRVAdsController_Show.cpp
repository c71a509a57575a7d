/*
 * Picks a cached element at random and hands it to a full-screen view. The ready checks and the
 * show operations both build their lists with GetAdsElementWithType, which tests the current
 * campaigns against the files on disk at each call. Types are strings: "5" and "4" are landscape
 * and vertical images, "7" and "6" landscape and vertical videos. A show operation reports the
 * display after the spawn call.
 */
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PlatformServices.h"
#include "src/services/QRVAdsController.h"

namespace {

// std::stoi throws on text without a leading number or out of range, and both become 0: "5" gives
// 5, "x" gives 0.
int TypeCode(const std::string& type) {
  try {
    return std::stoi(type);
  } catch (const std::exception&) {
    return 0;
  }
}

void Append(std::vector<AdsElement>& list, std::vector<AdsElement> more) {
  list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<AdsElement> QRVAdsController::GetAdsElementWithType(const std::string& type) {
  std::vector<AdsElement> list;
  if (!campaigns.result) return list;
  const std::filesystem::path folder = DataFolder();
  for (AdsCampaign& campaign : *campaigns.result) {
    for (AdsElement& element : campaign.arrImages) {
      if (element.type != type || !element.IsAdsAvaiable(folder)) continue;
      // The link and id belong to the campaign, so they are written onto the element before it is
      // copied; the copy can then open its link and be reported without its campaign.
      element.targetUrl = campaign.targetUrl;
      element.id = campaign.id;
      list.push_back(element);
    }
  }
  return list;
}

bool QRVAdsController::InternetReachable() const {
  auto* platform = GetEngine().GetSystem<engine::PlatformServices>();
  return platform && platform->Reachability().IsReachable();
}

bool QRVAdsController::IsInterstitialAdsReady() {
  return !GetAdsElementWithType("5").empty() || !GetAdsElementWithType("4").empty();
}

bool QRVAdsController::IsVideoRewardAdsReady() {
  const bool any = !GetAdsElementWithType("7").empty() || !GetAdsElementWithType("6").empty();
  // Online, one cached video is enough. Offline, the allowance that ShowVideoAds uses up must also
  // be left.
  return InternetReachable() ? any : any && canShowRewardOffline;
}

void QRVAdsController::LoadInterstitial() {
  throw std::logic_error("QRVAdsController: LoadInterstitial is not supported by this provider");
}

void QRVAdsController::LoadRewardedVideo() {
  throw std::logic_error("QRVAdsController: LoadRewardedVideo is not supported by this provider");
}

// The result points into list, so the caller must keep that list alive and unchanged while using
// it. The index relies on Range leaving out its upper bound: three elements give 0 to 2.
const AdsElement* QRVAdsController::PickRandom(const std::vector<AdsElement>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(Rng().Range(0, static_cast<int>(list.size())))];
}

void QRVAdsController::ShowInterstitial() {
  std::vector<AdsElement> list = GetAdsElementWithType("5");
  // Both types share one list, so a single pick covers them: with three "5" elements and one "4",
  // index 3 is the vertical one.
  Append(list, GetAdsElementWithType("4"));
  const AdsElement* element = PickRandom(list);
  if (!element) return;
  const engine::Prefab* view = element->type == "5" ? landscapeInterstitialAdsTemplate : verticalInterstitialAdsTemplate;
  // Returning here also skips ReportDisplay, so a picture without a view is not counted as
  // displayed.
  if (!view || !spawnInterstitial) {
    Logger().Warning("QRVAdsController: no " + std::string(element->type == "5" ? "landscape" : "vertical") +
                     " interstitial view; nothing is shown");
    return;
  }
  spawnInterstitial(GetEngine(), *view, *element);
  ReportDisplay(*element);
}

void QRVAdsController::ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
  if (!InternetReachable()) {
    if (!canShowRewardOffline) return;
    // Later offline calls return at the check above, and IsVideoRewardAdsReady answers false while
    // the device stays offline.
    canShowRewardOffline = false;
  }
  std::vector<AdsElement> list = GetAdsElementWithType("7");
  Append(list, GetAdsElementWithType("6"));
  const AdsElement* element = PickRandom(list);
  if (!element) return;
  const engine::Prefab* view = element->type == "7" ? landscapeVideoAdsTemplate : verticalVideoAdsTemplate;
  if (!view || !spawnVideo) {
    Logger().Warning("QRVAdsController: no " + std::string(element->type == "7" ? "landscape" : "vertical") +
                     " video view; nothing is shown");
    return;
  }
  spawnVideo(GetEngine(), *view, *element, std::move(onUserEarnedReward), std::move(onAdClosed));
  ReportDisplay(*element);
}

// Act 1 stands for a display; the views send 2 after a tap. Nothing is sent when no instance is
// registered.
void QRVAdsController::ReportDisplay(const AdsElement& element) {
  if (auto* provider = Instance()) provider->StartCoroutine(provider->_UpdateAdsCampaign(appKey, element.id, 1, TypeCode(element.type)));
}
