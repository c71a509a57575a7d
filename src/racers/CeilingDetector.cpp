#include "src/racers/CeilingDetector.h"

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collision.h"

void CeilingDetector::OnCollisionEnter(engine::Collision& collision) {
  const glm::vec3 down = -transform().up();
  for (const auto& contact : collision.contacts)
    // The normal points from the ceiling towards the racer, so a ceiling's normal points down.
    if (engine::Angle(contact.normal, down) < ceilingAngleLimit) ceilingWasHit_ = true;
}
