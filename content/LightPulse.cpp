/*
 * Enlarges the object on enable, then eases it back to the scale saved in Awake.
 */
#include "content/LightPulse.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void LightPulse::Awake() { rest_ = transform().localScale(); }

void LightPulse::OnEnable() {
  age_ = 0.0f;
  transform().SetLocalScale(rest_ * (1.0f + swell));
}

void LightPulse::Update() {
  if (age_ >= seconds) return;
  age_ += static_cast<float>(GetEngine().Time().deltaTime);
  const float left = 1.0f - std::clamp(age_ / std::max(seconds, 1e-3f), 0.0f, 1.0f);
  // Halfway, left is 0.5 and a quarter of the swell remains: 1.175 times rest by default.
  transform().SetLocalScale(rest_ * (1.0f + swell * left * left));
}
