/*
 * Simulates a social SDK by posting its answers to a CallbackQueue, which Run delivers during the
 * Routines phase. Init must have succeeded before ActivateApp counts anything, whereas ShowDialog
 * has no such check.
 */
#include "sdk/SocialSdk.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "sdk/SdkSettings.h"

namespace sdk {

SocialSdk::Options SocialSdk::Options::FromSettings(const engine::Settings& settings, engine::Log& log) {
  Options options;
  // The test is for presence, not truth, so an explicit false is also stored.
  if (const auto v = SdkSettings::Flag(settings, "social_init_fail", log)) options.failInit = *v;
  if (const auto v = SdkSettings::Seconds(settings, "social_init_seconds", log)) options.initSeconds = *v;
  return options;
}

SocialSdk::SocialSdk(engine::Engine& engine, Options options)
    : engine_(engine), options_(options), queue_(engine, "SocialSdk") {}

void SocialSdk::Run(engine::FramePhase phase, engine::Engine& /*engine*/) {
  if (phase == engine::FramePhase::Routines) queue_.Deliver();
}

void SocialSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
  if (initialising_ || initialised_) {
    engine_.Logger().Warning("SocialSdk: Init called again; ignored");
    return;
  }
  initialising_ = true;
  onHideUnity_ = std::move(onHideUnity);
  queue_.Post(options_.initSeconds, [this, done = std::move(onInitComplete)] {
    // Both flags are settled before done runs, so the callback can read IsInitialized; after a
    // failed start both are false and Init is accepted again.
    initialising_ = false;
    initialised_ = !options_.failInit;
    if (done) done();
  });
}

void SocialSdk::ActivateApp() {
  if (!initialised_) {
    engine_.Logger().Warning("SocialSdk: ActivateApp before initialisation; ignored");
    return;
  }
  ++activations_;
  engine_.Logger().Info("SocialSdk: app activated");
}

void SocialSdk::ShowDialog(double seconds) {
  queue_.Post(0, [this] { NotifyShown(false); });
  queue_.Post(seconds, [this] { NotifyShown(true); });
}

void SocialSdk::NotifyShown(bool isGameShown) {
  // The handler is empty until Init stores one.
  if (onHideUnity_) onHideUnity_(isGameShown);
}

}  // namespace sdk
