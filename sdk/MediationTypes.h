#pragma once

#include <string>

namespace sdk {

/// The ad formats the mediation SDK serves; each is initialised separately.
enum class AdUnit { RewardedVideo, Interstitial, Banner };

/// Banner sizes; Smart fits the screen's width.
enum class BannerSize { Banner, Large, Rectangle, Smart };

/// Where the banner sits on the screen.
enum class BannerPosition { Top, Bottom };

/// Why the SDK could not load or show an advert.
struct AdError {
  int code = 0;
  std::string description;
};

/// The placement a rewarded video was shown under, with the reward it grants.
struct Placement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

/// Error codes, in the mediation SDK's numbering.
namespace ad_error {
inline constexpr int kInitFailed = 508;      ///< the unit was not initialised (or the app key is invalid)
inline constexpr int kNoFill = 509;          ///< no network had an advert
inline constexpr int kNothingLoaded = 520;   ///< show asked with nothing loaded
inline constexpr int kAlreadyShowing = 526;  ///< show asked while another advert is on screen
}  // namespace ad_error

}  // namespace sdk
