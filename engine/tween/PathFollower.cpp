/*
 * Walks an object along a Path by tweening progress up to 1. Play places the object and then calls
 * Launch, whose tween feeds MoveTo, which sets the position and reports newly reached nodes. Each
 * Play bumps run_, and comparing it with a saved copy tells code from an earlier walk that a
 * restart has taken over.
 */
#include "engine/tween/PathFollower.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Distances along a path are sums of float lengths; a node within this margin counts as reached.
constexpr float kReachEpsilon = 1e-5f;
}  // namespace

void PathFollower::SetPath(Path path) {
  tween_.Kill();
  tween_ = Tween();
  path_ = std::move(path);
  progress_ = 0.0f;
  waypoint_ = -1;
  complete_ = false;
}

void PathFollower::SetSpeed(float unitsPerSecond) {
  speed_ = unitsPerSecond;
  duration_ = 0.0f;
}

void PathFollower::SetDuration(float seconds) { duration_ = std::max(0.0f, seconds); }

// A positive duration wins over the speed; without one, a length of 10 at speed 2 takes 5 seconds.
double PathFollower::TravelTime() const {
  if (duration_ > 0.0f) return duration_;
  return speed_ > 0.0f ? path_.Length() / speed_ : 0.0;
}

void PathFollower::Play() {
  tween_.Kill();
  ++run_;
  progress_ = 0.0f;
  waypoint_ = -1;
  complete_ = false;
  const uint64_t run = run_;
  MoveTo(0.0f);
  if (run == run_) Launch(0.0f);  // unless a waypoint callback started another walk
}

void PathFollower::Launch(float from) {
  if (duration_ <= 0.0f && speed_ <= 0.0f) {
    GetEngine().Logger().Warning("PathFollower on '" + gameObject().name() + "' has no speed; not moving");
    return;
  }
  const uint64_t run = run_;
  // The time is scaled by what is left: 5 seconds in all, launched from 0.4, leaves 3.
  tween_ = TweenValue(GetEngine(), from, 1.0f, TravelTime() * (1.0 - from), [this](float p) { MoveTo(p); })
               .SetEase(ease_)
               .SetUpdate(realTime_)
               .SetId(&transform())
               .SetLink(*this)
               .OnComplete([this, run] {
                 if (run != run_) return;
                 complete_ = true;
                 if (onComplete_) {
                   // Copied so that the callback may replace onComplete_ while it runs.
                   auto fn = onComplete_;
                   fn();
                 }
               });
}

void PathFollower::Pause() { tween_.Pause(); }

void PathFollower::Resume() {
  if (complete_) return;
  if (tween_.IsActive())
    tween_.Play();
  else if (waypoint_ < 0)
    Play();
  else
    Launch(progress_);  // the walk was killed from outside: go on from its place
}

void PathFollower::OnDestroy() { tween_.Kill(); }

void PathFollower::MoveTo(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  const float distance = progress_ * path_.Length();
  if (!path_.points().empty()) transform().SetPosition(path_.PointAtDistance(distance));
  const uint64_t run = run_;
  // A loop, since one step can pass several nodes. waypoint_ only grows here, so an easing that
  // swings back reports no node twice.
  while (waypoint_ + 1 < path_.NodeCount() && path_.NodeDistance(waypoint_ + 1) <= distance + kReachEpsilon) {
    ++waypoint_;
    if (!onWaypoint_) continue;
    auto fn = onWaypoint_;
    fn(waypoint_);
    if (run != run_) return;
  }
}

}  // namespace engine
