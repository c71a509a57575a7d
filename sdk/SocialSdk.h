#pragma once

#include <functional>

#include "engine/core/EngineSystem.h"
#include "sdk/CallbackQueue.h"

namespace engine {
class Log;
class Settings;
}  // namespace engine

namespace sdk {

/// Stand-in for the social SDK, of which the game uses initialisation and app activation.
///
/// Init answers after Options::initSeconds of real time on the main thread: the SDK is then
/// initialised, unless Options::failInit says otherwise, and the init-complete callback runs in
/// either case. While one of the SDK's own screens covers the game, the hide callback hears false,
/// and true once the game is shown again (see ShowDialog).
///
/// Add it with engine.AddSystem<sdk::SocialSdk>(engine, options).
class SocialSdk : public engine::EngineSystem {
public:
  using InitDelegate = std::function<void()>;
  /// Hears whether the game is shown (true) or covered by the SDK (false).
  using HideUnityDelegate = std::function<void(bool isGameShown)>;

  struct Options {
    bool failInit = false;     ///< makes initialisation fail
    double initSeconds = 0.2;  ///< real seconds from Init to its answer

    /// Options from the settings "social_init_fail" and "social_init_seconds".
    static Options FromSettings(const engine::Settings& settings, engine::Log& log);
  };

  SocialSdk(engine::Engine& engine, Options options);

  void Run(engine::FramePhase phase, engine::Engine& engine) override;

  bool IsInitialized() const { return initialised_; }
  /// Initialises the SDK; a second call while one is under way or done is ignored with a warning.
  void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity);
  /// Reports that the app was opened; ignored with a warning before initialisation.
  void ActivateApp();
  /// Covers the game with one of the SDK's screens for `seconds` of real time.
  void ShowDialog(double seconds);

  /// Number of accepted app activations.
  int ActivationCount() const { return activations_; }

private:
  void NotifyShown(bool isGameShown);

  engine::Engine& engine_;
  Options options_;
  CallbackQueue queue_;
  HideUnityDelegate onHideUnity_;
  bool initialising_ = false;
  bool initialised_ = false;
  int activations_ = 0;
};

}  // namespace sdk
