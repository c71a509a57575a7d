#pragma once

#include "engine/core/MonoBehaviour.h"

/// Tells the walker that the racer's head hit something: a contact whose normal points down,
/// within ceilingAngleLimit of straight down, since the last reset.
class CeilingDetector : public engine::MonoBehaviour {
public:
  void OnCollisionEnter(engine::Collision& collision) override;

  /// Whether the body touched a ceiling since the last ResetFlags.
  bool HitCeiling() const { return ceilingWasHit_; }
  /// Forgets the last hit.
  void ResetFlags() { ceilingWasHit_ = false; }

  float ceilingAngleLimit = 10.0f;  ///< degrees from straight down that still count as a ceiling

private:
  bool ceilingWasHit_ = false;
};
