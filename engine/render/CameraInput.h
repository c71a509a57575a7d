#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

/// The rotation input of a camera rig (CameraRig): the rig asks both queries once every frame and
/// turns by their answers times its speed and the frame time.
class CameraInput : public MonoBehaviour {
public:
  /// Turn about the vertical axis this frame; positive turns right.
  virtual float GetHorizontalCameraInput() = 0;
  /// Turn about the rig's horizontal axis this frame; positive tilts the view down.
  virtual float GetVerticalCameraInput() = 0;
};

}  // namespace engine
