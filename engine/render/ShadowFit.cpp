#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

ShadowView CameraShadowView(const Camera& camera, float aspect, const RenderSettings& settings) {
  const Transform& eye = camera.transform();
  ShadowView view;
  view.eye = eye.position();
  view.forward = eye.forward();
  view.right = eye.right();
  view.up = eye.up();
  view.fieldOfView = camera.fieldOfView;
  view.aspect = aspect;
  view.nearPlane = camera.nearClipPlane;
  view.distance = std::min(settings.shadowDistance, camera.farClipPlane);
  view.boundsMin = settings.shadowBoundsMin;
  view.boundsMax = settings.shadowBoundsMax;
  return view;
}

namespace {
std::array<glm::vec3, 8> BoxCorners(const glm::vec3& low, const glm::vec3& high) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i)
    corners[i] = {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
  return corners;
}

// The box round the camera's view from its near plane to the shadow distance.
void SliceBox(const ShadowView& v, glm::vec3& low, glm::vec3& high) {
  const float tanHalf = std::tan(glm::radians(v.fieldOfView) * 0.5f);
  low = glm::vec3(1e30f);
  high = glm::vec3(-1e30f);
  for (float d : {v.nearPlane, std::max(v.distance, v.nearPlane + 0.01f)})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const glm::vec3 p = v.eye + v.forward * d + v.right * (sx * d * tanHalf * v.aspect) + v.up * (sy * d * tanHalf);
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
}
// The light's frame keeps its origin at the world's, so a window's texel steps stay put. The
// map's up follows +z; a light along z takes +x instead.
glm::mat4 LightView(const glm::vec3& lightDirection) {
  const glm::vec3 dir = glm::normalize(lightDirection);
  glm::vec3 upHint(0.0f, 0.0f, 1.0f);
  if (std::abs(glm::dot(upHint, dir)) > 0.99f) upHint = glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::lookAtLH(-dir, glm::vec3(0.0f), upHint);
}

// The box round a world box's corners in the light's frame.
void BoxInLight(const glm::mat4& lightView, const glm::vec3& low, const glm::vec3& high, glm::vec3& lo,
                glm::vec3& hi) {
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  for (const glm::vec3& corner : BoxCorners(low, high)) {
    const glm::vec3 p = glm::vec3(lightView * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}
}  // namespace

glm::mat4 FitShadow(const ShadowView& view, const glm::vec3& lightDirection, int mapSize, float casterReach) {
  glm::vec3 low, high;
  SliceBox(view, low, high);
  const bool bounded = glm::all(glm::greaterThanEqual(view.boundsMax, view.boundsMin));
  if (bounded) {
    low = glm::max(low, view.boundsMin);
    high = glm::min(high, view.boundsMax);
    // Looking away from the bounds altogether: keep a sliver so the matrix stays finite.
    high = glm::max(high, low + glm::vec3(0.01f));
  }
  const glm::mat4 lightView = LightView(lightDirection);
  glm::vec3 lo, hi;
  BoxInLight(lightView, low, high, lo, hi);
  // Whole texels: the window keeps its size in steps of a metre and its place in steps of a texel.
  const int texels = std::max(mapSize, 1);
  for (int axis = 0; axis < 2; ++axis) {
    const float extent = std::ceil(hi[axis] - lo[axis] + 0.5f);
    const float texel = extent / static_cast<float>(texels);
    lo[axis] = std::floor(lo[axis] / texel) * texel;
    hi[axis] = lo[axis] + extent;
  }
  const glm::mat4 projection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z - casterReach, hi.z + 1.0f);
  return projection * lightView;
}

ShadowBoxFit FitShadowToBox(const glm::vec3& boundsMin, const glm::vec3& boundsMax, const glm::vec3& lightDirection,
                            float casterReach) {
  const glm::mat4 lightView = LightView(lightDirection);
  glm::vec3 lo, hi;
  BoxInLight(lightView, boundsMin, glm::max(boundsMax, boundsMin + glm::vec3(0.01f)), lo, hi);
  ShadowBoxFit fit;
  fit.viewProjection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z - casterReach, hi.z + 1.0f) * lightView;
  fit.extent = glm::vec2(hi - lo);
  return fit;
}

}  // namespace engine
