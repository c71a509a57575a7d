/*
 * Turns raw touches into tap counts and swipes on each Update. CountTaps runs first because
 * LogTaps reads the counts it stores in fingers_ for touches that have just landed. TrackSwipe
 * then follows the same touches by phase, and the end of one hands the gesture to FinishSwipe,
 * which picks a direction and moves the player.
 */
#include "src/racers/OxEasyController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

bool Landed(const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; }
bool Lifted(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void OxEasyController::Update() {
  const engine::Input* input = GetEngine().GetSystem<engine::Input>();
  if (!input) return;
  CountTaps(*input);
  LogTaps(*input);
  for (const engine::Touch& touch : input->touches()) TrackSwipe(touch);
}

void OxEasyController::CountTaps(const engine::Input& input) {
  const double now = Time().realtimeSinceStartup;
  for (const engine::Touch& touch : input.touches()) {
    if (Landed(touch)) {
      // With a tap lifted at 2.0 s, a landing close by at 2.2 s counts as 2, while one at 2.4 s is
      // past the 0.3 s limit and starts again at 1.
      const bool follows = lastTapCount_ > 0 && now - lastTapTime_ <= kMultiTapSeconds &&
                           glm::distance(touch.position, lastTapPosition_) <= kMultiTapPixels;
      const int counted = follows ? lastTapCount_ + 1 : 1;
      fingers_[touch.fingerId] = {std::max(counted, touch.tapCount), touch.position};
    } else if (Lifted(touch)) {
      const auto it = fingers_.find(touch.fingerId);
      if (it == fingers_.end()) continue;
      const bool tapped = touch.phase == engine::TouchPhase::Ended &&
                          glm::distance(touch.position, it->second.landed) <= kMultiTapPixels;
      // A cancelled touch or one that travelled too far stores 0, so the next landing cannot
      // continue a tap.
      lastTapCount_ = tapped ? it->second.count : 0;
      lastTapTime_ = now;
      lastTapPosition_ = touch.position;
      fingers_.erase(it);
    }
  }
}

void OxEasyController::LogTaps(const engine::Input& input) {
  for (const engine::Touch& touch : input.touches()) {
    if (!Landed(touch)) continue;
    const auto it = fingers_.find(touch.fingerId);
    const int count = it == fingers_.end() ? touch.tapCount : it->second.count;
    // Logged on landing, before the lift is known: a double tap writes the single line first, a
    // swipe may write one too, and a third tap writes nothing.
    if (count == 2) Logger().Info("Double tap..");
    if (count == 1) Logger().Info("Single tap..");
  }
}

void OxEasyController::TrackSwipe(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      fp = lp = touch.position;
      swipeDistanceX = swipeDistanceY = 0.0f;
      break;
    case engine::TouchPhase::Moved:
      lp = touch.position;
      swipeDistanceX = std::abs(lp.x - fp.x);
      swipeDistanceY = std::abs(lp.y - fp.y);
      break;
    case engine::TouchPhase::Ended:
      // Measures up to the last Moved position; the position of the Ended touch itself is not
      // read.
      FinishSwipe();
      break;
    default:
      break;
  }
}

void OxEasyController::FinishSwipe() {
  // Passing x before y makes 0 point up and angles grow clockwise: a move of (60, 10) gives about
  // 80 degrees, a right swipe. A touch that never moved gives 0, which lies in the up range, but
  // its zero distance fails the length test.
  angle = std::atan2(lp.x - fp.x, lp.y - fp.y) * kRadiansToDegrees;
  engine::Transform* target = player.Get();
  if (angle > 60.0f && angle < 120.0f && swipeDistanceX > kSwipePixels) {
    Logger().Info("right swipe...");
    if (target) target->Rotate({0.0f, 45.0f, 0.0f});
  } else if ((angle > 150.0f || angle < -150.0f) && swipeDistanceY > kSwipePixels) {
    // Down straddles the jump from 180 to -180, so its range takes two tests joined by "or".
    Logger().Info("down  swipe...");
    if (target) target->Translate({0.0f, -2.0f, 0.0f});
  } else if (angle > -120.0f && angle < -60.0f && swipeDistanceX > kSwipePixels) {
    Logger().Info("left  swipe...");
    if (target) target->Rotate({0.0f, -45.0f, 0.0f});
  } else if (angle > -30.0f && angle < 30.0f && swipeDistanceY > kSwipePixels) {
    Logger().Info("up  swipe...");
    if (target) target->Translate({0.0f, 2.0f, 0.0f});
  }
}
