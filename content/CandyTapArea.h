#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

/// The candy screen's touch area: a finger pressing it moves the needle, lifting it stops the
/// needle. It forwards both to the candy screen of the running scene.
class CandyTapArea final : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};
