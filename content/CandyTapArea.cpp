/*
 * Passes presses and lifts on to the current candy screen, and drops them when there is no screen.
 */
#include "content/CandyTapArea.h"

#include "src/candy/UIGameCandyController.h"

void CandyTapArea::OnPointerDown(engine::PointerEventData&) {
  if (auto* screen = UIGameCandyController::Instance()) screen->OnPonterDown();
}

void CandyTapArea::OnPointerUp(engine::PointerEventData&) {
  if (auto* screen = UIGameCandyController::Instance()) screen->OnPonterUp();
}
