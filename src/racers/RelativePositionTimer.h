#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Lowers this object (the countdown display) as the player's racer advances: it stands at
/// MaxTimerY while the racer is where it started and sinks linearly to MinTimerY as the racer's
/// z grows to 95 metres.
class RelativePositionTimer : public engine::MonoBehaviour {
public:
  void Start() override;
  void Update() override;

  engine::Ref<engine::Transform> Player;  ///< the player's racer
  float MaxTimerY = 0.0f;                 ///< highest height of this object, metres
  float MinTimerY = 0.0f;                 ///< lowest height of this object, metres
  float MaxZ = 0.0f, MinZ = 0.0f;         ///< distances ahead of the racer at the ends, metres
  float posX = 0.0f, posZ = 0.0f;         ///< this object's fixed x and z, metres

  static constexpr float kTrackLength = 95.0f;  ///< racer z at which the object is lowest, metres
};
