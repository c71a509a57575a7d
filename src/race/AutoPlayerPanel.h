#pragma once

namespace engine {
class Engine;
}

/// How the automatic player leaves an end panel (the race's win and lose panels, the candy's win
/// and lose panels), whose buttons may ask for a rewarded video.
///
/// A player cannot tap through an advert on screen, so nothing is pressed while one shows (the
/// win panels open with an interstitial). A video button does nothing while no video is loaded:
/// the player waits for one up to kVideoWaitSeconds of real time, then takes the plain button.
/// A press that leaves the panel up once the advert is gone (the video was not watched to the
/// end, say) is given up after kAnswerSeconds; the plain button follows.
class AutoPlayerPanel {
public:
  enum class Press { nothing, video, plain };

  /// The button to press this frame, for a player who wants the video button (wantVideo) or not.
  /// Call it every frame while the panel shows.
  Press Next(const engine::Engine& engine, bool wantVideo);
  /// A new panel: forgets the earlier one.
  void Reset();

  static constexpr double kVideoWaitSeconds = 15.0;  ///< real seconds waited for a video to load
  static constexpr double kAnswerSeconds = 2.0;      ///< real seconds a press gets to leave the panel

private:
  /// Whether an advert covers the screen.
  static bool AdvertShowing(const engine::Engine& engine);
  static bool VideoReady();

  double waitSince_ = -1.0;   ///< real time the panel was first seen, -1 before
  double answerFrom_ = -1.0;  ///< real time the last press (or the advert it opened) ended, -1 before a press
  bool videoGivenUp_ = false;
};
