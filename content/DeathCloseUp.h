#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraRig;
}

/// Frames the player's fall: while the player's racer lies shot and the race waits (the slow
/// motion and the continue offer), the camera rig's pivot comes down from over the racer's head
/// to just above the ground, so the race's close-up looks at the racer instead of the sand
/// beyond it. A continue brings the pivot back up.
class DeathCloseUp : public engine::MonoBehaviour {
public:
  void LateUpdate() override;

  engine::Ref<engine::CameraRig> rig;
  glm::vec3 raceOffset{0.0f, 4.0f, 0.0f};     ///< the pivot over the racer while it runs
  glm::vec3 closeUpOffset{0.0f, 1.6f, 0.0f};  ///< the pivot over the fallen racer
};
