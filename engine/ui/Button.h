#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A button (the game's btn... fields): a press and release on it raises onClick, when it is
/// interactable, active and enabled.
class Button : public Selectable, public IPointerClickHandler {
public:
  UIEvent<> onClick;  ///< the handlers the scene binds (OnBtn...Click)

  /// Raises onClick when interactable.
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
