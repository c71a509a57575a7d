#pragma once

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RenderSettings;

/// The part of the world a shadow map covers, worked out on the CPU (tested headless): the slice
/// of the camera's view from its near plane out to a distance, cut down to a box where shadows can
/// fall, seen along the light. The map's up axis follows the world's +z (down the course) so a
/// long, narrow course fills the map.
struct ShadowView {
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float aspect = 1.0f;        ///< width / height
  float nearPlane = 0.3f;     ///< metres
  float distance = 60.0f;     ///< metres: no shadows beyond
  glm::vec3 boundsMin{0.0f};  ///< where shadows can fall; empty (max < min): anywhere
  glm::vec3 boundsMax{-1.0f};
};

/// The view of a camera drawing frames of aspect (width over height), as far as the scene's
/// settings let shadows reach.
ShadowView CameraShadowView(const Camera& camera, float aspect, const RenderSettings& settings);

/// World space to the light's clip space (x, y, z in -1..1 inside the map) for a directional
/// light travelling along lightDirection (unit), for a map of mapSize texels a side. Casters up
/// to casterReach metres towards the light from the covered part still cast into it. The map's
/// window moves in whole texels, so shadow edges keep still while the camera glides.
glm::mat4 FitShadow(const ShadowView& view, const glm::vec3& lightDirection, int mapSize,
                    float casterReach = 40.0f);

/// A map over the whole of a box, seen along the light the same way (its up axis down +z).
struct ShadowBoxFit {
  glm::mat4 viewProjection{1.0f};  ///< world to the light's clip space, -1..1 inside the map
  glm::vec2 extent{0.0f};          ///< metres the map spans across and along
};
/// World to the light's clip space for a map that covers all of the box from boundsMin to
/// boundsMax, with casters up to casterReach metres towards the light. It depends on nothing but
/// the box and the light, so a map drawn with it stays right while the camera moves.
ShadowBoxFit FitShadowToBox(const glm::vec3& boundsMin, const glm::vec3& boundsMax, const glm::vec3& lightDirection,
                            float casterReach = 40.0f);

}  // namespace engine
