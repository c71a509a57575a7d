#pragma once

#include "engine/core/MonoBehaviour.h"

/// The rotation input of a camera rig: the rig asks both queries every frame and turns the camera
/// by them.
class CameraInput : public engine::MonoBehaviour {
public:
  /// Turn about the vertical axis this frame.
  virtual float GetHorizontalCameraInput() = 0;
  /// Turn about the camera's horizontal axis this frame.
  virtual float GetVerticalCameraInput() = 0;
};
