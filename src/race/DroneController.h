#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

/// A camera drone over the course that keeps turning towards a racer drawn at random.
class DroneController : public engine::MonoBehaviour {
public:
  void Start() override;
  /// Every 0.1 to 0.2 s of game time, turns towards a racer the race picks.
  engine::Routine IEDoLookUp();
  /// Starts a 0.2 s turn of tfRoot towards the racer; turns may overlap.
  void LockUpSomeOne(engine::Transform* target);

  engine::Ref<engine::Transform> tfRoot;  ///< the part of the drone that turns
};
