/*
 * Measures a gesture between pointer down and pointer up. The release stores distance, angle and
 * direction in members, which Swipe then reads, so they must be set before it is called.
 */
#include "src/tools/SwipeZone.h"

#include "src/tools/OxEventManager.h"
#include "src/tools/OxMaths.h"
#include "src/tools/OxSwipeEvent.h"

namespace Oxwelle::Tools {

void SwipeZone::OnPointerDown(engine::PointerEventData& data) { _firstTouchPosition = data.position; }

void SwipeZone::OnPointerUp(engine::PointerEventData& data) {
  _destination = data.position;
  _deltaSwipe = _destination - _firstTouchPosition;
  _length = glm::length(_deltaSwipe);
  if (_length > MinimalSwipeLength) {
    // Dragging straight down gives 270, which sorts as Down.
    _angle = OxMaths::AngleBetween(_deltaSwipe, glm::vec2(1.0f, 0.0f));
    _swipeDirection = AngleToSwipeDirection(_angle);
    Swipe();
  }
  // Tested independently of the swipe: with the default limits, a 30 pixel drag raises neither
  // event.
  if (_length < MaximumPressLength) Press();
}

void SwipeZone::OnPointerEnter(engine::PointerEventData& data) {
  if (!MouseMode) OnPointerDown(data);
}

void SwipeZone::OnPointerExit(engine::PointerEventData& data) {
  if (!MouseMode) OnPointerUp(data);
}

void SwipeZone::Swipe() {
  const OxSwipeEvent swipe(_swipeDirection, _angle, _length, _firstTouchPosition, _destination);
  // Bus subscribers hear the swipe before the listeners of ZoneSwiped.
  OxEventManager::TriggerEvent(swipe);
  ZoneSwiped.Invoke(swipe);
}

void SwipeZone::Press() { ZonePressed.Invoke(); }

OxPossibleSwipeDirections SwipeZone::AngleToSwipeDirection(float angle) {
  if (angle >= 45.0f && angle < 135.0f) return OxPossibleSwipeDirections::Up;
  if (angle >= 135.0f && angle < 225.0f) return OxPossibleSwipeDirections::Left;
  if (angle >= 225.0f && angle < 315.0f) return OxPossibleSwipeDirections::Down;
  // Right spans the wrap through 0: from 315 upward and below 45.
  return OxPossibleSwipeDirections::Right;
}

}  // namespace Oxwelle::Tools
