#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "src/tools/OxPossibleSwipeDirections.h"
#include "src/tools/SwipeEvent.h"

namespace Oxwelle::Tools {

/// A screen area that turns a press, drag and release into a swipe or a press.
///
/// The finger going down notes where; on release the distance decides: longer than
/// MinimalSwipeLength is a swipe, sorted into one of four directions by its angle, published on the
/// OxEventManager bus and raised on ZoneSwiped; shorter than MaximumPressLength is a press, raised
/// on ZonePressed. Anything between is neither. With MouseMode off a finger sliding into the area
/// counts as going down and one sliding out as a release, so a swipe that starts or ends outside
/// the area still counts; with a mouse, entering and leaving mean nothing.
class SwipeZone : public engine::MonoBehaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
public:
  float MinimalSwipeLength = 50.0f;  ///< a release farther than this from the press is a swipe, pixels
  float MaximumPressLength = 10.0f;  ///< a release nearer than this to the press is a press, pixels
  SwipeEvent ZoneSwiped;             ///< raised with each swipe
  engine::UIEvent<> ZonePressed;     ///< raised with each press
  bool MouseMode = false;            ///< driven by a mouse: ignore entering and leaving

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

  /// Publishes the swipe just measured.
  virtual void Swipe();
  /// Raises the press.
  virtual void Press();
  /// The direction of an angle in degrees counter-clockwise from the positive x axis: Up from 45 up
  /// to 135, Left up to 225, Down up to 315, Right otherwise.
  virtual OxPossibleSwipeDirections AngleToSwipeDirection(float angle);

protected:
  glm::vec2 _firstTouchPosition{0.0f};  ///< where the finger went down, screen pixels
  glm::vec2 _destination{0.0f};         ///< where it was released, screen pixels
  glm::vec2 _deltaSwipe{0.0f};          ///< release minus press, pixels
  float _angle = 0.0f;                  ///< of _deltaSwipe, degrees in [0, 360)
  float _length = 0.0f;                 ///< of _deltaSwipe, pixels
  OxPossibleSwipeDirections _swipeDirection = OxPossibleSwipeDirections::Right;
};

}  // namespace Oxwelle::Tools
