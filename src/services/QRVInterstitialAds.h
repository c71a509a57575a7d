#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "src/services/AdsElement.h"

namespace engine {
class Engine;
class Image;
struct Prefab;
}  // namespace engine

/// A full-screen cross-promotion picture with a close button. Made from a template by the
/// campaign provider; the game is frozen (time scale 0) while it is up.
class QRVInterstitialAds : public engine::MonoBehaviour {
public:
  AdsElement adsData;                   ///< the full-screen picture shown
  engine::Ref<engine::Image> adsImage;  ///< the picture
  bool shouldUpdateAdsStatus = false;   ///< true between a tap and the next return to the app

  /// Makes a copy of the template at the scene's top level showing element; nullptr (with an
  /// error line) when the template has no view.
  static QRVInterstitialAds* Spawn(engine::Engine& engine, const engine::Prefab& viewTemplate,
                                   const AdsElement& element);
  void Init(const AdsElement& element);

  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;
  /// The picture's tap handler.
  void OnClickAds();
  /// The close button's handler.
  void OnClickClose();
};
