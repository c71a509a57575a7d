#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Moves its object along a path of world points, at a speed or over a duration, and can stop and
/// go on along the way. Play starts from the first node; Pause stops in place; Resume goes on
/// from there (or starts, when the path has not been played yet). Each node the object reaches is
/// reported once, in order, even when several are passed in one frame; the first is reported as
/// the object is placed on it by Play.
///
/// The motion is a tween of the TweenSystem (linked to this component), so it advances at the
/// tween step on scaled time unless set to real time. Paths run at an even speed (Linear easing)
/// unless another easing is set. Settings take effect at the next Play.
class PathFollower final : public Behaviour {
public:
  /// The path to follow; stops a path under way.
  void SetPath(Path path);
  const Path& path() const { return path_; }
  /// Travel at a speed in units per second (the default, at 1 unit per second).
  void SetSpeed(float unitsPerSecond);
  /// Travel the whole path in a number of seconds.
  void SetDuration(float seconds);
  void SetEase(Ease ease) { ease_ = ease; }
  /// With realTime the path ignores the time scale.
  void SetUpdate(bool realTime) { realTime_ = realTime; }
  /// Called with each node index the object reaches.
  void OnWaypoint(std::function<void(int)> callback) { onWaypoint_ = std::move(callback); }
  /// Called once when the object reaches the end.
  void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

  /// Places the object on the first node and sets off.
  void Play();
  /// Stops in place.
  void Pause();
  /// Goes on from where it stopped (also after its tweens were killed); starts from the first node
  /// when never played; does nothing at the end.
  void Resume();
  /// Moving along the path now.
  bool IsPlaying() const { return tween_.IsPlaying(); }
  /// Reached the end since the last Play.
  bool IsComplete() const { return complete_; }
  /// Fraction 0..1 of the path's length covered.
  float Progress() const { return progress_; }
  /// The last node reached, -1 before the first Play.
  int WaypointIndex() const { return waypoint_; }
  /// Seconds the whole path takes at the current settings.
  double TravelTime() const;

  /// Stops the walk with the component.
  void OnDestroy() override;

private:
  /// Sets off from a fraction of the path to its end.
  void Launch(float from);
  void MoveTo(float progress);

  Path path_;
  float speed_ = 1.0f;     ///< units per second, when no duration is set
  float duration_ = 0.0f;  ///< seconds for the whole path; 0: use the speed
  Ease ease_ = Ease::Linear;
  bool realTime_ = false;
  std::function<void(int)> onWaypoint_;
  std::function<void()> onComplete_;

  Tween tween_;
  float progress_ = 0.0f;
  int waypoint_ = -1;
  bool complete_ = false;
  uint64_t run_ = 0;  // counts Plays, so a callback that restarts the path ends the old walk
};

}  // namespace engine
