/*
 * Recomputes a camera's vertical angle each frame from the angle saved in Start, not from the
 * current one, so repeated updates don't add up.
 */
#include "content/NarrowScreenView.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void NarrowScreenView::Start() {
  if (auto* camera = GetComponent<engine::Camera>()) designFieldOfView_ = camera->fieldOfView;
  Update();
}

void NarrowScreenView::Update() {
  auto* camera = GetComponent<engine::Camera>();
  const auto* input = GetEngine().GetSystem<engine::Input>();
  if (!camera || !input || designFieldOfView_ <= 0.0f) return;
  const glm::vec2 screen = input->screenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  camera->fieldOfView = FieldOfViewFor(designFieldOfView_, designAspect, screen.x / screen.y);
}

float NarrowScreenView::FieldOfViewFor(float designFieldOfView, float designAspect, float aspect) {
  if (aspect >= designAspect || aspect <= 0.0f) return designFieldOfView;
  // The tangent of the half angle grows by the ratio of the shapes: 60 degrees designed for 0.5625
  // becomes about 71.6 on a 0.45 screen, as 0.577 * 1.25 = 0.722.
  const float halfTan = std::tan(glm::radians(designFieldOfView) * 0.5f) * designAspect / aspect;
  return glm::degrees(2.0f * std::atan(halfTan));
}
