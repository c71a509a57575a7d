#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Which mouse button a pointer event belongs to; fingers report Left.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// What the UI layer knows about one pointer (a finger or the mouse) when it raises an event.
struct PointerEventData {
  glm::vec2 position{0.0f};  ///< current position, screen pixels from the bottom-left corner
  glm::vec2 delta{0.0f};     ///< movement since the previous event of this pointer, pixels
  int pointerId = -1;        ///< finger id (0, 1, ...), or -1 for the left mouse button
  PointerButton button = PointerButton::Left;
  glm::vec2 pressPosition{0.0f};  ///< where the pointer went down, screen pixels
};

/// Receives a pointer going down over the component's screen area.
class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  /// Called once when the pointer goes down over the area.
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// Receives the release of a pointer that went down over the component's screen area.
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  /// Called once when that pointer is released, wherever it is then.
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Receives a pointer moving into the component's screen area.
class IPointerEnterHandler {
public:
  virtual ~IPointerEnterHandler() = default;
  /// Called when the pointer enters the area.
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// Receives a pointer moving out of the component's screen area.
class IPointerExitHandler {
public:
  virtual ~IPointerExitHandler() = default;
  /// Called when the pointer leaves the area.
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// Receives a press and release over the same screen area.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  /// Called after OnPointerUp when the pointer is still over the area it went down on.
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// Receives the start of a drag that began over the component's screen area.
class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  /// Called once, when the pointer has moved far enough from where it went down.
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Receives each movement of a drag.
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  /// Called every time the dragging pointer moves.
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// Receives the end of a drag.
class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  /// Called once, when the dragging pointer is released.
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
