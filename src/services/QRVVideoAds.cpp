/*
 * Plays a cached video over a frozen game and decides on closing which callback runs. Spawn passes
 * the element and both callbacks to Init, which must come before Start. Start stops game time,
 * starts the video and launches the countdown; the elapsed time it leaves behind is what
 * OnClickClose judges by.
 */
#include "src/services/QRVVideoAds.h"

#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "src/services/QRVAdsMedia.h"

namespace {
// A number as the game writes it by default: "7", "6.5".
std::string DefaultText(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  return text;
}
}  // namespace

QRVVideoAds* QRVVideoAds::Spawn(engine::Engine& engine, const engine::Prefab& viewTemplate, const AdsElement& element,
                                std::function<void()> onCloseAndReward, std::function<void()> onClose) {
  engine::GameObject& copy = engine.Instantiate(viewTemplate);
  auto* view = copy.GetComponentInChildren<QRVVideoAds>();
  if (!view) {
    engine.Logger().Error("QRVVideoAds: template " + viewTemplate.path + " has no view");
    engine.Destroy(&copy);
    return nullptr;
  }
  view->Init(element, std::move(onCloseAndReward), std::move(onClose));
  return view;
}

void QRVVideoAds::Init(const AdsElement& element, std::function<void()> reward, std::function<void()> close) {
  adsData = element;
  onCloseAndReward = std::move(reward);
  onClose = std::move(close);
}

void QRVVideoAds::Start() {
  GetEngine().Time().timeScale = 0.0;
  // The countdown below starts even without a player or cached file, so the close button still
  // appears.
  if (engine::VideoPlayer* player = videoPlayer.Get(); player && qrv_ads_media::IsCached(adsData)) {
    player->url = qrv_ads_media::CachedPath(adsData);
    player->Play();
  }
  StartCoroutine(DelayEnableBtn());
}

// Waits in real seconds because a time scale of 0 would hold up game time. The text runs 7, 6,
// down to 1 while the ring goes from full to 1/7; after seven waits the loop ends and the buttons
// appear.
engine::Routine QRVVideoAds::DelayEnableBtn() {
  eslapseTime = 0.0f;
  waitTime = 7.0f;
  while (eslapseTime < waitTime) {
    if (auto* text = countDownText.Get()) text->text = DefaultText(waitTime - eslapseTime);
    if (auto* ring = countDownCircle.Get()) ring->fillAmount = 1.0f - eslapseTime / waitTime;
    co_await engine::WaitRealSeconds{1.0};
    eslapseTime += 1.0f;
  }
  if (auto* ring = countDownCircle.Get()) ring->gameObject().SetActive(false);
  if (auto* button = closeBtn.Get()) button->SetActive(true);
  if (auto* button = installBtn.Get()) button->SetActive(true);
}

void QRVVideoAds::OnClickAds() {
  shouldUpdateAdsStatus = true;
  qrv_ads_media::OpenLink(GetEngine(), adsData);
}

// The reward needs more than 7 - 1 = 6 elapsed seconds: at 6 the plain close runs, at 7 the
// reward. The chosen callback is copied into a local before it is called.
void QRVVideoAds::OnClickClose() {
  engine::Engine& engine = GetEngine();
  engine.Destroy(&gameObject());
  // The close button shows only when the countdown has reached its end, so closing pays.
  const auto callback = eslapseTime > waitTime - 1.0f ? onCloseAndReward : onClose;
  // Runs while the time scale is still 0; a scale set by the callback is overwritten by the next
  // line.
  if (callback) callback();
  engine.Time().timeScale = 1.0;
}

void QRVVideoAds::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus || !shouldUpdateAdsStatus) return;
  // Clearing the flag ties the click report to a tap, so an ordinary return to the app sends
  // nothing.
  shouldUpdateAdsStatus = false;
  qrv_ads_media::Report(adsData, 2);
}
