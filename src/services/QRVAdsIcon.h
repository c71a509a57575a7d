#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/services/AdsElement.h"

namespace engine {
class Image;
}

/// The small cross-promotion icon on a screen: one cached icon picture, picked when the screen
/// starts, that opens the promoted app's store page when tapped. Hidden when nothing is cached or
/// the device is offline.
class QRVAdsIcon : public engine::MonoBehaviour {
public:
  AdsElement adsData;                    ///< the element shown; empty until the start routine picks one
  engine::Ref<engine::Image> adsImage;   ///< the icon picture; its parent object is the icon shown or hidden
  bool shouldUpdateAdsStatus = false;    ///< true between a tap and the next return to the app
  bool canShowAds = true;                ///< false once the start routine found the device offline

  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;
  /// The tap handler.
  void OnClickAds();

private:
  engine::Routine IEStart();
  void SetIconActive(bool active);
};
