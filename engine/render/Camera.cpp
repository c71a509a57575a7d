/*
 * Converts between world space and the screen for a perspective camera, and picks the camera to
 * draw with. The view matrix comes from the object's transform and the projection from the public
 * fields; both are computed anew on each call, so a changed field takes effect at once. Points go
 * forward through the two matrices, and screen rays come back through their inverse.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps the far plane beyond the near one, since equal planes would divide by zero in the
  // projection. Near and far both 0.3 give a far plane of 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(aspect) * view;
  // A point exactly in the camera's plane has no screen position; keep it finite.
  const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // Moves -1..1 to 0..1, so the view's centre, 0, lands on 0.5. The z is view-space distance, not
  // clip depth.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
  const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  const glm::vec3 v = WorldToViewportPoint(world, aspect);
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

ScreenRay Camera::ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const {
  const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  // Pixels become -1..1: x 480 on a 1920 wide screen is 0.25, then -0.5. A screen without size
  // falls back to its centre.
  const glm::vec2 ndc = glm::vec2(screenSize.x > 0.0f ? screenPoint.x / screenSize.x : 0.5f,
                                  screenSize.y > 0.0f ? screenPoint.y / screenSize.y : 0.5f) *
                            2.0f -
                        1.0f;
  const glm::mat4 inverse = glm::inverse(ViewProjection(aspect));
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // The inverse projection leaves a w other than 1, so both points must be divided by it before
  // they are subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Camera* Camera::main(const Engine& engine) {
  const auto cameras = engine.Registered<Camera>();
  Camera* first = nullptr;
  for (auto* camera : cameras) {
    if (!camera->enabled()) continue;
    // A tagged camera ends the search, while an untagged one is only remembered in case no tagged
    // one follows.
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
