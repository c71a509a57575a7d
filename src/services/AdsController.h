#pragma once

#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/race/ITimer.h"
#include "src/services/GameConfig.h"

class GameData;

/// The one place the game's screens ask for advertising: the banner, an interstitial at the end
/// of a game, and rewarded videos that call back when the player has earned the reward. Each
/// request goes to the mediation adapter and is dropped, silently, when it has nothing loaded.
/// Each interstitial shown is counted in the progress record, which drives the home screen's
/// free-character offer. It also holds the remotely configurable ad settings, filled by SetUpData
/// once remote configuration has been fetched.
class AdsController : public engine::MonoBehaviour, public ITimer {
public:
  /// The registered instance, or nullptr before one has started.
  static AdsController* Instance() { return instance.Get(); }

  void Start() override;

  /// Fills GameConfig from the ad settings text of the analytics adapter; a text that does not
  /// parse is logged and leaves GameConfig as it was.
  void SetUpData();
  void ShowBannerAds();
  void HideBanner();
  /// Whether the mediation adapter is there and has a rewarded video loaded.
  bool IsRewardVideoAdsReady() const;
  /// Plays a rewarded video if one is ready; onUserEarnedReward runs once the reward is earned.
  /// AdsName names the placement for the caller's sake only.
  void ShowVideoReward(const std::string& AdsName, std::function<void()> onUserEarnedReward,
                       std::function<void()> onAdClosed = {});
  /// Shows an interstitial if one is ready and counts it in the progress record (not saved here).
  void ShowInterstitial();
  void OnWatchAdsCompleted(const std::string& adsName);
  void ResetTimeStamp();

  void OnTick() override;
  void OnAddTime(int sec) override;

  ::GameConfig GameConfig;  ///< the ad settings; what the scene set until SetUpData runs

  /// Where the progress record is found; wired to the data owner. Returns nullptr while there is
  /// none, and interstitials then go uncounted.
  std::function<GameData*()> gameDataSource;

private:
  static engine::Ref<AdsController> instance;
};
