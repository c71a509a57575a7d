#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/CameraInput.h"
#include "engine/ui/PointerEvents.h"

/// Turns finger drags into camera rotation: the direction of the latest drag movement, per second
/// of frame. A finger that stops without lifting keeps the last direction, so the rig keeps turning
/// until the finger moves again or lifts.
class RotateCameraController : public engine::CameraInput,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
  float GetHorizontalCameraInput() override;
  float GetVerticalCameraInput() override;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  std::string mouseHorizontalAxis = "Mouse X";  ///< kept for the scene; the queries do not read it
  std::string mouseVerticalAxis = "Mouse Y";    ///< kept for the scene; the queries do not read it
  bool invertHorizontalInput = false;
  bool invertVerticalInput = false;
  float mouseInputMultiplier = 0.01f;  ///< input per unit of direction per second
  glm::vec2 DirValue{0.0f};            ///< unit direction of the latest drag movement, or zero

private:
  float PerSecond(float value) const;
};
