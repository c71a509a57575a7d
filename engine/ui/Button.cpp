/*
 * Turns a left-button click into onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
