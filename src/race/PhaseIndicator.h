#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The sign in the corner of the race screen that says what the doll's light means for the whole
/// phase: a running figure and "RUN" on green, a raised hand and "FREEZE" on red, differing in
/// shape as well as colour. As the light turns red the edges of the screen flash red and fade.
/// It follows the race's record of light changes, so it shows exactly what the doll shows.
class PhaseIndicator : public engine::MonoBehaviour {
public:
  void Update() override;

  engine::Ref<engine::GameObject> runSign;
  engine::Ref<engine::GameObject> freezeSign;
  std::vector<engine::Ref<engine::Image>> edges;  ///< the screen-edge bars that pulse on the turn to red

  float pulseSeconds = 0.8f;  ///< how long the edge flash takes to fade, game seconds
  float pulseAlpha = 0.8f;    ///< the edges' opacity as the light turns

  /// The edges' opacity now: pulseAlpha as red comes on, fading to 0 over pulseSeconds.
  float EdgeAlpha() const;

private:
  size_t seenChanges = 0;
  double pulseStart = -1.0;  ///< game time the last red came on; -1 before any
};
