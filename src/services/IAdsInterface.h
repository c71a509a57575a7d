#pragma once

#include <functional>

/// An ad provider as the game's ad front sees it: a rewarded video and an interstitial, each
/// asked whether it is ready, loaded and shown.
class IAdsInterface {
public:
  virtual ~IAdsInterface() = default;

  virtual bool IsVideoRewardAdsReady() = 0;
  virtual void LoadRewardedVideo() = 0;
  /// Shows a video; onUserEarnedReward runs when it closes after the reward was earned,
  /// onAdClosed when it closes before.
  virtual void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) = 0;
  virtual bool IsInterstitialAdsReady() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
};
