#pragma once

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"

/// Makes a race light swell and settle each time it comes on, so every turn of the doll flashes
/// along the course. Only the light's own scale changes.
class LightPulse : public engine::MonoBehaviour {
public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float seconds = 0.4f;  ///< how long a pulse lasts
  float swell = 0.7f;    ///< extra size at the start of a pulse, as a share of the light's own

private:
  glm::vec3 rest_{1.0f};
  float age_ = 0.0f;
};
