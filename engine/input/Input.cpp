/*
 * Collects raw events as they arrive and applies them together in the PlatformEvents phase, so
 * key, mouse and touch state holds still until that phase runs again. Mouse buttons travel as
 * named keys; touches live in a list carried from frame to frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::Run(FramePhase phase, Engine&) {
  if (phase == FramePhase::PlatformEvents) ApplyQueued();
}

void Input::QueueKey(const std::string& key, bool pressed) { pendingKeys_.push_back({key, pressed}); }

void Input::QueueTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
  pendingTouches_.push_back({fingerId, position, phase});
}

void Input::ApplyQueued() {
  down_.clear();
  up_.clear();
  for (const auto& e : pendingKeys_) {
    // Repeated presses of a held key are ignored. A press and release in one batch reads as both
    // down and up, but not held.
    if (e.pressed && !held_.count(e.key)) {
      held_.insert(e.key);
      down_.insert(e.key);
    } else if (!e.pressed && held_.count(e.key)) {
      held_.erase(e.key);
      up_.insert(e.key);
    }
  }
  pendingKeys_.clear();
  if (hasPendingMouse_) mousePosition_ = pendingMouse_;
  hasPendingMouse_ = false;

  // Fingers that ended last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  for (const auto& e : pendingTouches_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (it == touches_.end()) {
      if (e.phase != TouchPhase::Began) continue;  // a lift or move of a finger we never saw land
      touches_.push_back(Touch{e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began, 1});
      continue;
    }
    // Deltas add up over a frame's events: moves from 10 to 14 to 20 give 10.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    // A finger that lands and moves in one frame still reads as Began; a lift or cancel overrides
    // that.
    if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
      it->phase = e.phase;
  }
  pendingTouches_.clear();
}

}  // namespace engine
