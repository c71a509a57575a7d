#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/services/AdsCampaignCollection.h"
#include "src/services/AdsElement.h"
#include "src/services/IAdsInterface.h"

namespace engine {
struct Prefab;
}

/// The cross-promotion provider: the maker's campaigns for its other apps, cached on the device
/// and offered to the cross-promotion views. It lives on the persistent services object of the
/// boot scene.
///
/// How it works:
///  1. At start it becomes the instance and waits 1 s of game time.
///  2. It loads the cache "ads_inhouse_data.dat" (the campaign list in the save file's framing);
///     a damaged cache is one error line and an empty list.
///  3. It asks the service for this app's campaigns (GET /api/camp/get?appId=&os=). A network or
///     HTTP error, or an answer that is not a campaign list, is logged and the cached list stays;
///     so does an answer without "result".
///  4. It picks the campaigns to download, in the fetched order: those new against the cache (a
///     different time, or an id the cache lacks) and those not wholly cached. It then replaces
///     the list with the fetched one and saves the cache; media of campaigns that left the list
///     stay on disk.
///  5. It downloads the media of the picked campaigns one after another, campaign by campaign in
///     their own order. Each file is written whole to a temporary file and renamed into place, so
///     a cut download never counts as cached; a failed one is tried again at the next start.
///     Names that are not plain file names are never read or written.
///  6. From then on GetAdsElementWithType lists the cached media of a type, the show operations
///     hand an element to a view template, and every display and click is reported with a status
///     report (POST /api/camp/update), sent once and never retried.
/// Offline the list request fails at once and the cache serves; one video may be shown offline
/// per start.
class QRVAdsController : public engine::MonoBehaviour, public IAdsInterface {
public:
  /// The view hand-off: puts a copy of a full-screen image template on screen showing element.
  using InterstitialSpawn = std::function<void(engine::Engine&, const engine::Prefab&, const AdsElement& element)>;
  /// The view hand-off: puts a copy of a video template on screen showing element, with the
  /// reward-and-close and the plain close callbacks.
  using VideoSpawn = std::function<void(engine::Engine&, const engine::Prefab&, const AdsElement& element,
                                        std::function<void()> onCloseAndReward, std::function<void()> onClose)>;

  /// The registered instance, or nullptr.
  static QRVAdsController* Instance() { return instance.Get(); }

  void Start() override;
  void OnDestroy() override;

  // --- IAdsInterface -----------------------------------------------------------------------
  bool IsVideoRewardAdsReady() override;
  /// Not supported by this provider: throws std::logic_error.
  void LoadRewardedVideo() override;
  void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) override;
  bool IsInterstitialAdsReady() override;
  /// Not supported by this provider: throws std::logic_error.
  void LoadInterstitial() override;
  void ShowInterstitial() override;

  /// The displayable elements of one type, in campaign and element order, each with its
  /// campaign's link and id.
  std::vector<AdsElement> GetAdsElementWithType(const std::string& type);
  /// Sends a status report with appKey as the application id.
  void UpdateAdsCampaign(const std::string& campId, int act, int type);
  /// The status report routine.
  engine::Routine _UpdateAdsCampaign(std::string appId, std::string campId, int act, int type);
  /// Writes campaigns to the cache file.
  void SaveData();
  /// Reads the cache file into campaigns (an empty list when it is missing or damaged).
  void LoadData();

  /// The private data folder the media are cached in.
  std::filesystem::path DataFolder() const;

  std::string appKey;  ///< the application id registered with the service (a setting)
  const engine::Prefab* landscapeVideoAdsTemplate = nullptr;         ///< shows a landscape video
  const engine::Prefab* verticalVideoAdsTemplate = nullptr;          ///< shows a vertical video
  const engine::Prefab* landscapeInterstitialAdsTemplate = nullptr;  ///< shows a landscape image
  const engine::Prefab* verticalInterstitialAdsTemplate = nullptr;   ///< shows a vertical image
  InterstitialSpawn spawnInterstitial;  ///< set with the views; without it nothing is shown
  VideoSpawn spawnVideo;                ///< set with the views; without it nothing is shown
  AdsCampaignCollection campaigns;      ///< the current list; replaced by the cache at start
  std::filesystem::path dataPath;       ///< the cache file; empty until the start routine sets it
  bool canShowRewardOffline = true;     ///< one video may be shown offline per start
  std::string GET_ADS_LIST_URL;  ///< the service host followed by /api/camp/get; from the setting unless set
  std::string UPDATE_CAMP_URL;   ///< the service host followed by /api/camp/update; from the setting unless set

  static constexpr const char* kCacheFileName = "ads_inhouse_data.dat";
  static constexpr double kStartDelay = 1.0;  ///< game seconds before the cache is read

  static engine::Ref<QRVAdsController> instance;

private:
  engine::Routine IEStart();
  engine::Routine IEDownload(std::vector<AdsElement> elements);
  engine::Routine IEDownloadElement(AdsElement element);
  void FetchedCampaigns(AdsCampaignCollection fetched);
  bool InternetReachable() const;
  void ReportDisplay(const AdsElement& element);
  const AdsElement* PickRandom(const std::vector<AdsElement>& list);
};
