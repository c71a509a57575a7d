#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Engine;

/// A ray from the camera through a point of the screen, in world space.
struct ScreenRay {
  glm::vec3 origin{0.0f};     ///< metres, on the near plane
  glm::vec3 direction{0.0f};  ///< unit length
};

/// A perspective view from its object's transform: it looks along the object's forward axis (+z
/// in its own space) with up along the object's up axis. Screen points are in pixels with the
/// origin at the bottom left, as input reports touches.
class Camera : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = Camera;
  const std::type_info* RegistryKind() const override { return &typeid(Camera); }

  /// World space to view space (the camera at the origin looking along +z, left-handed).
  glm::mat4 ViewMatrix() const;
  /// View space to clip space for a width / height ratio; depth in clip space runs -1..1.
  glm::mat4 ProjectionMatrix(float aspect) const;
  /// Projection times view.
  glm::mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

  /// A world point on the viewport: x and y 0..1 from the bottom left, z its distance in front
  /// of the camera in metres (negative behind it).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
  /// A world point in screen pixels (origin bottom left); z as for the viewport.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
  /// The ray through a screen point in pixels (origin bottom left).
  ScreenRay ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const;

  /// The main camera: the first live, enabled camera tagged "MainCamera", else the first live,
  /// enabled camera; nullptr when there is none.
  static Camera* main(const Engine& engine);

  float fieldOfView = 60.0f;                            ///< vertical view angle, degrees
  float nearClipPlane = 0.3f;                           ///< metres
  float farClipPlane = 1000.0f;                         ///< metres
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  ///< clear colour, RGBA 0..1
};

}  // namespace engine
