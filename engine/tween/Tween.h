#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

/// A handle to a running tween, as the Tween... factories return it. Settings chain:
///   TweenLocalMove(tf, {0, 1, 0}, 0.5).SetEase(Ease::Linear).OnComplete([] { ... });
/// Settings take effect from the next frame, when the tween first moves. Copies of a handle steer
/// the same tween; an empty handle (the default, or a tween that could not start) ignores every
/// call and reads as inactive. Dropping every handle does not stop the tween.
class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  /// The easing curve (OutQuad unless set).
  Tween& SetEase(Ease ease);
  /// Seconds to wait before the first cycle.
  Tween& SetDelay(double seconds);
  /// Plays loops cycles in all (-1: for ever), each restarting or reversing the last.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// With realTime the tween runs on real time, so a time scale of 0 does not stop it.
  Tween& SetUpdate(bool realTime);
  /// The id KillTweens finds the tween by (tweens on a transform start with the transform).
  Tween& SetId(const void* id);
  /// Ends the tween silently once owner is freed; tie callbacks that touch owner to it.
  Tween& SetLink(const Object& owner);
  /// Called once when the tween completes (not when it is killed without completing).
  Tween& OnComplete(std::function<void()> callback);
  /// Called after every value the tween writes.
  Tween& OnUpdate(std::function<void()> callback);

  /// Ends the tween; with complete, it first jumps to its final value and calls OnComplete.
  void Kill(bool complete = false);
  /// Stops the tween in place.
  void Pause();
  /// Lets a paused tween go on from where it stopped.
  void Play();

  /// The handle refers to a tween (active or not).
  bool IsValid() const { return state_ != nullptr; }
  /// Neither completed nor killed.
  bool IsActive() const { return state_ && state_->active(); }
  /// Active and not paused (waiting out a delay counts as playing).
  bool IsPlaying() const { return IsActive() && !state_->paused; }
  /// Seconds per cycle.
  double Duration() const { return state_ ? state_->duration : 0.0; }
  /// Seconds played since the delay ended, across cycles.
  double Elapsed() const { return state_ ? state_->elapsed() : 0.0; }

private:
  std::shared_ptr<TweenState> state_;
};

}  // namespace engine
