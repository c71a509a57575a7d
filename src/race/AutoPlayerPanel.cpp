/*
 * Picks the automatic player's button from two clocks in unscaled time, where -1 means not
 * running. One measures the wait before a press, the other the time since a press. Next moves
 * between them, so it relies on being called every frame.
 */
#include "src/race/AutoPlayerPanel.h"

#include "engine/core/Engine.h"
#include "sdk/MediationSdk.h"
#include "src/services/AdsController.h"

bool AutoPlayerPanel::AdvertShowing(const engine::Engine& engine) {
  const auto* sdk = engine.GetSystem<sdk::MediationSdk>();
  return sdk && sdk->IsShowing();
}

bool AutoPlayerPanel::VideoReady() {
  const AdsController* ads = AdsController::Instance();
  return ads && ads->IsRewardVideoAdsReady();
}

AutoPlayerPanel::Press AutoPlayerPanel::Next(const engine::Engine& engine, bool wantVideo) {
  const double now = engine.Time().unscaledTime;
  const bool advert = AdvertShowing(engine);
  // With a press at 10 s and its advert last seen at 40 s, the press is given up at 42 s. The wait
  // then starts afresh, and only the plain button remains.
  if (answerFrom_ >= 0.0) {
    // The advert a press opened counts as part of the press's answer.
    if (advert) answerFrom_ = now;
    if (now - answerFrom_ < kAnswerSeconds) return Press::nothing;
    videoGivenUp_ = true;
    answerFrom_ = -1.0;
    waitSince_ = now;
  }
  if (waitSince_ < 0.0) waitSince_ = now;
  const bool waitedLong = now - waitSince_ >= kVideoWaitSeconds;
  if (advert && !waitedLong) return Press::nothing;
  Press press = Press::plain;
  if (wantVideo && !videoGivenUp_) {
    if (!VideoReady() && !waitedLong) return Press::nothing;
    press = VideoReady() ? Press::video : Press::plain;
  }
  answerFrom_ = now;
  return press;
}

void AutoPlayerPanel::Reset() { *this = AutoPlayerPanel(); }
