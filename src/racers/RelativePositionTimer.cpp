#include "src/racers/RelativePositionTimer.h"

#include <algorithm>
#include <cmath>

void RelativePositionTimer::Start() {
  const glm::vec3 p = transform().position();
  posX = p.x;
  posZ = p.z;
  MaxZ = posZ - (Player ? Player->position().z : 0.0f);
  MinZ = posZ - kTrackLength;
}

void RelativePositionTimer::Update() {
  if (!Player) return;
  const float d = posZ - Player->position().z;
  const float span = MaxZ - MinZ;
  // A racer starting at the far end leaves no span to sink over: the object stays at the top.
  float y = std::abs(span) < 1e-6f ? MaxTimerY : MinTimerY + (MaxTimerY - MinTimerY) * (d - MinZ) / span;
  y = std::max(std::min(y, MaxTimerY), MinTimerY);
  transform().SetPosition({posX, y, posZ});
}
