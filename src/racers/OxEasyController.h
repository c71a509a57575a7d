#pragma once

#include <map>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

/// Touch gestures on the whole screen: taps are written to the log ("Single tap..",
/// "Double tap.."), and a finished swipe longer than 40 pixels along its main axis moves player:
/// right and left turn it by 45 degrees about its up axis, up and down lift and lower it by
/// 2 units. The direction is the angle of the gesture from straight up, clockwise in degrees:
/// right 60 to 120, left -120 to -60, up within 30 of 0 and down within 30 of 180; the angles
/// between do nothing.
///
/// One set of gesture fields serves every finger, so simultaneous touches overwrite each other.
/// The swipe distances start from zero with each touch, so a tap never repeats an earlier swipe.
///
/// A touch's tap count is the one the input back-end reports when it counts taps (above 1);
/// otherwise the controller counts them itself: a touch that lands within kMultiTapSeconds of
/// real time and kMultiTapPixels of the place a tap lifted continues that tap's count.
class OxEasyController : public engine::MonoBehaviour {
public:
  /// Longest a gesture may be, along its main axis, and not count as a swipe, pixels.
  static constexpr float kSwipePixels = 40.0f;
  /// Longest wait between a tap's lift and the next landing that still counts as one more tap,
  /// real seconds.
  static constexpr double kMultiTapSeconds = 0.3;
  /// Farthest a finger may land from the last tap, or travel while it is down, and count as a
  /// tap, pixels.
  static constexpr float kMultiTapPixels = 50.0f;

  void Update() override;

  engine::Ref<engine::Transform> player;  ///< what swipes turn and move
  glm::vec2 fp{0.0f};                     ///< where the current gesture began, screen pixels
  glm::vec2 lp{0.0f};                     ///< the gesture's latest position, screen pixels
  float angle = 0.0f;                     ///< of the last finished gesture, degrees: 0 up, 90 right
  float swipeDistanceX = 0.0f;            ///< |lp.x - fp.x|, pixels
  float swipeDistanceY = 0.0f;            ///< |lp.y - fp.y|, pixels

private:
  /// Keeps the tap counts of the fingers that are down.
  void CountTaps(const engine::Input& input);
  void LogTaps(const engine::Input& input);
  void TrackSwipe(const engine::Touch& touch);
  void FinishSwipe();

  struct FingerTap {
    int count = 1;
    glm::vec2 landed{0.0f};  ///< where the finger went down, pixels
  };
  std::map<int, FingerTap> fingers_;  ///< by finger id, while down
  int lastTapCount_ = 0;              ///< count of the last tap that lifted; 0 after a swipe
  double lastTapTime_ = 0.0;          ///< real time of that lift, seconds
  glm::vec2 lastTapPosition_{0.0f};   ///< where it lifted, pixels
};
