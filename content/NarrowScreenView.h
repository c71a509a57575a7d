#pragma once

#include "engine/core/MonoBehaviour.h"

/// Keeps what a camera of its object sees from side to side on screens narrower than a design
/// shape (tall phones): the vertical angle grows so the width in view stays the design's, and
/// nothing placed near the sides (a candy's break points, a character's arms) falls off the
/// screen. On the design's shape or wider the camera keeps its own angle.
class NarrowScreenView : public engine::MonoBehaviour {
public:
  void Start() override;
  void Update() override;

  /// The layout's own shape, width over height.
  static constexpr float kLayoutAspect = 1080.0f / 1920.0f;

  /// The vertical angle (degrees) that shows a design's width at this width over height.
  static float FieldOfViewFor(float designFieldOfView, float designAspect, float aspect);

  /// The narrowest shape at which the camera's own angle still shows all it must, width over height.
  float designAspect = kLayoutAspect;

private:
  float designFieldOfView_ = 0.0f;
};
