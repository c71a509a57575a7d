#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/services/AdsElement.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
class VideoPlayer;
struct Prefab;
}  // namespace engine

/// A full-screen cross-promotion video: it can be closed once a seven-second countdown has run,
/// and closing it then pays the reward. Made from a template by the campaign provider; the game
/// is frozen (time scale 0) while it is up, and the countdown counts real seconds.
class QRVVideoAds : public engine::MonoBehaviour {
public:
  AdsElement adsData;                             ///< the video shown
  engine::Ref<engine::VideoPlayer> videoPlayer;   ///< plays the cached file
  engine::Ref<engine::GameObject> closeBtn;       ///< hidden in the template, shown at the countdown's end
  engine::Ref<engine::GameObject> installBtn;     ///< hidden in the template, shown at the countdown's end
  engine::Ref<engine::Text> countDownText;        ///< the seconds left
  engine::Ref<engine::Image> countDownCircle;     ///< the countdown ring
  bool shouldUpdateAdsStatus = false;             ///< true between a tap and the next return to the app
  std::function<void()> onClose;                  ///< closed before the reward was earned
  std::function<void()> onCloseAndReward;         ///< closed after the reward was earned
  float eslapseTime = 0.0f;                       ///< countdown seconds elapsed
  float waitTime = 7.0f;                          ///< countdown length, seconds

  /// Makes a copy of the template showing element with the two callbacks; nullptr (with an error
  /// line) when the template has no view.
  static QRVVideoAds* Spawn(engine::Engine& engine, const engine::Prefab& viewTemplate, const AdsElement& element,
                            std::function<void()> onCloseAndReward, std::function<void()> onClose);
  void Init(const AdsElement& element, std::function<void()> onCloseAndReward, std::function<void()> onClose);

  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;
  /// The video's and the install button's tap handler.
  void OnClickAds();
  /// The close button's handler.
  void OnClickClose();
  /// The countdown routine.
  engine::Routine DelayEnableBtn();
};
