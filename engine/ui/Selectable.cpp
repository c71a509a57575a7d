/*
 * Tracks whether the pointer is over the control and pressed on it, derives one state from those
 * flags and the interactable switch, and fades the target graphic to that state's tint. Event
 * handlers and SetInteractable change a flag and then call UpdateLook, which works the state out
 * afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // The press is dropped so that switching back on doesn't show a stale pressed look;
  // pointerInside_ is kept, so the highlight can return.
  if (!value) pointerDown_ = false;
  UpdateLook(false);
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

SelectionState Selectable::currentSelectionState() const {
  // The order sets the priority: disabled hides a press, and a press hides the highlight.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateLook(true); }

void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  if (transition == Transition::ColorTint && targetGraphic)
    targetGraphic->CrossFadeColor(glm::vec4(1.0f), 0.0);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsInteractable()) return;
  pointerDown_ = true;
  UpdateLook(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // Interactability isn't checked, so a release clears the press even on a disabled control.
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = false;
  UpdateLook(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateLook(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateLook(false);
}

void Selectable::UpdateLook(bool instant) {
  if (transition != Transition::ColorTint || !targetGraphic) return;
  glm::vec4 tint = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      tint = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      tint = colors.disabledColor;
      break;
  }
  // The multiplier scales alpha along with the colour channels.
  targetGraphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0 : colors.fadeDuration);
}

}  // namespace engine
