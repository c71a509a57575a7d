/*
 * The drag handlers store a direction in DirValue, and the two camera queries turn its x and y
 * into rates through PerSecond, with optional inversion.
 */
#include "src/racers/RotateCameraController.h"

#include "engine/core/TimeState.h"

float RotateCameraController::PerSecond(float value) const {
  const auto& time = Time();
  // A paused game or a zero-length frame gives no input, which also avoids dividing by zero.
  if (time.timeScale == 0.0 || time.deltaTime == 0.0) return 0.0f;
  // With a 0.02 s frame, time scale 1 and the default multiplier, an input of 1 becomes 1 / 0.02 *
  // 0.01 = 0.5.
  return static_cast<float>(value / time.deltaTime * time.timeScale) * mouseInputMultiplier;
}

float RotateCameraController::GetHorizontalCameraInput() {
  const float input = PerSecond(DirValue.x);
  return invertHorizontalInput ? -input : input;
}

float RotateCameraController::GetVerticalCameraInput() {
  const float input = PerSecond(-DirValue.y);
  return invertVerticalInput ? -input : input;
}

void RotateCameraController::OnBeginDrag(engine::PointerEventData&) { DirValue = glm::vec2(0.0f); }

void RotateCameraController::OnDrag(engine::PointerEventData& eventData) {
  const float length = glm::length(eventData.delta);
  // A zero delta has no direction, and dividing it by its length would give NaN.
  DirValue = length > 0.0f ? eventData.delta / length : glm::vec2(0.0f);
}

void RotateCameraController::OnEndDrag(engine::PointerEventData&) { DirValue = glm::vec2(0.0f); }
