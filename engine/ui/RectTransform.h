#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

/// The UI placement of an object, beside its Transform: a rectangle laid out inside the parent's
/// rectangle (or the canvas) by anchors, pivot, anchored position and size delta.
///
/// How it is placed: the anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1
/// top right). With both anchors at one point the rectangle has the size sizeDelta; with anchors
/// apart it stretches with the parent, sizeDelta being added to the span between the anchors.
/// The pivot (a fraction of the rectangle) sits at the anchor reference point plus
/// anchoredPosition. All values are canvas units.
///
/// The pivot's place is written to the Transform's local position (x, y; z is kept), so world
/// positions of UI objects are canvas units with the origin at the canvas's bottom-left corner,
/// and tweens that move the Transform move the UI. A local position that someone else changed
/// is taken back as a new anchored position the next time this component is read or laid out.
/// Local rotation and scale come from the Transform as they are.
class RectTransform final : public Component {
public:
  /// The lower-left anchor, a fraction of the parent's rectangle.
  glm::vec2 anchorMin() const { return anchorMin_; }
  /// Moves the lower-left anchor keeping the anchored position and size delta.
  void SetAnchorMin(glm::vec2 value);
  /// The upper-right anchor, a fraction of the parent's rectangle.
  glm::vec2 anchorMax() const { return anchorMax_; }
  /// Moves the upper-right anchor keeping the anchored position and size delta.
  void SetAnchorMax(glm::vec2 value);
  /// The point the rectangle turns and scales about, as a fraction of its size.
  glm::vec2 pivot() const { return pivot_; }
  /// Changes the pivot keeping the anchored position (so the rectangle moves).
  void SetPivot(glm::vec2 value);
  /// The pivot's offset from the anchor reference point, canvas units.
  glm::vec2 anchoredPosition() const;
  /// Moves the rectangle (and its Transform).
  void SetAnchoredPosition(glm::vec2 value);
  /// The size minus the span between the anchors, canvas units.
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  /// Resizes the rectangle about its pivot.
  void SetSizeDelta(glm::vec2 value);
  /// The bottom-left corner's offset from the lower anchor, canvas units.
  glm::vec2 offsetMin() const;
  /// Moves the bottom-left corner, keeping the top-right one.
  void SetOffsetMin(glm::vec2 value);
  /// The top-right corner's offset from the upper anchor, canvas units.
  glm::vec2 offsetMax() const;
  /// Moves the top-right corner, keeping the bottom-left one.
  void SetOffsetMax(glm::vec2 value);
  /// Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in this object's local space: (0, 0) is the pivot.
  Rect rect() const;
  /// The corners in this object's local space: bottom left, top left, top right, bottom right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  /// The corners in world space (canvas units for a screen canvas), same order.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  /// The root canvas this rectangle is drawn on, or nullptr.
  Canvas* canvas() const;

  /// Lays out this rectangle and everything below it (Transform positions follow the anchors).
  /// Drawing and pointer events do it every frame; call it to read fresh world positions at once.
  void UpdateLayout();
  /// Brings this rectangle's Transform up to date with its parents, root first.
  void SyncWithParents() const;

  /// The RectTransform of an object, added when missing.
  static RectTransform& Of(GameObject& object);

private:
  /// The parent's rectangle in the parent's local space (empty without a parent rectangle).
  Rect ParentRect() const;
  /// This rectangle inside a parent rectangle.
  Rect RectWithin(const Rect& parent) const;
  /// Where the pivot sits, in the parent's space, when anchoredPosition is zero.
  glm::vec2 AnchorReference(const Rect& parent) const;
  /// Takes a local position written by someone else as a new anchored position.
  void Pull() const;
  void Pull(const Rect& parent) const;
  /// Writes the pivot's place to the Transform.
  void Push() const;
  void Push(const Rect& parent) const;
  void Sync() const;
  /// UpdateLayout below a parent whose rectangle is already known: each level's rectangle is
  /// worked out once, not again for every rectangle below it.
  void LayOut(const Rect& parent) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  mutable glm::vec2 writtenLocal_{0.0f};  // the local x, y this component wrote last
  mutable bool written_ = false;
};

}  // namespace engine
