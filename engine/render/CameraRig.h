#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraInput.h"

namespace engine {

/// The pivot a camera hangs from: it follows a target and turns by the answers of a CameraInput.
/// The camera itself is a child of the rig's object, so its local pose (how far behind the pivot
/// it sits, any close-up) is left to whoever animates it and stays relative to the rig.
///
/// Every LateUpdate, after the target has moved for the frame:
///  1. The rig closes the gap to target position + offset: the whole of it while snapping, else
///     the fraction 1 - e^(-followSharpness x deltaTime), so the catch-up is smooth and does not
///     depend on the frame rate.
///  2. It asks the input for both queries; yaw grows by horizontal x cameraSpeed x deltaTime and
///     pitch by vertical x cameraSpeed x deltaTime. Pitch stays within [minPitch, maxPitch]; yaw
///     stays within yawLimit of the heading the rig had at Start when yawLimit is above zero.
///  3. Its rotation is set to pitch about its horizontal axis, then yaw about the vertical axis.
///     With no turn asked the rotation is left as it is.
/// Scaled time drives both, so a paused game (time scale 0) freezes the rig.
class CameraRig : public MonoBehaviour {
public:
  /// Reads the starting angles from the rig's rotation and jumps onto the target.
  void Start() override;
  void LateUpdate() override;

  /// Moves the rig onto target position + offset at once (after a teleport, or when set up).
  void SnapToTarget();

  Ref<Transform> target;         ///< what the rig follows; without one it stays where it is
  Ref<CameraInput> input;        ///< the turn asked each frame; without one the rig keeps its angles
  glm::vec3 offset{0.0f};        ///< rig position minus target position, world metres
  float followSharpness = 8.0f;  ///< per second; how fast the rig closes the gap, 0 or less snaps
  float cameraSpeed = 120.0f;    ///< degrees per second per unit of input
  float minPitch = -30.0f;       ///< degrees; negative looks up
  float maxPitch = 60.0f;        ///< degrees; positive looks down
  float yawLimit = 0.0f;         ///< degrees either side of the starting heading; 0 or less: none
  float pitch = 0.0f;            ///< current tilt, degrees, positive looks down
  float yaw = 0.0f;              ///< current heading, degrees, positive turned right
  float startYaw = 0.0f;         ///< heading at Start, degrees

private:
  void Follow(float deltaTime);
  void Turn(float deltaTime);
};

}  // namespace engine
