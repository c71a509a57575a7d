#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

/// A development readout of the frame time and frame rate, "16.7 ms (60 fps)", in white at the
/// top left of the screen, as tall as a fiftieth of the screen. The frame time is smoothed: each
/// frame moves it a tenth of the way to the frame's real duration.
///
/// It draws on an overlay canvas of its own, made on the first frame, above every other canvas;
/// the overlay follows the component's switching on and off and goes with it.
class FPSDisplay : public engine::MonoBehaviour {
public:
  /// The label as the screen shows it, in screen pixels.
  struct Readout {
    engine::Rect rect;  ///< pixels, origin at the bottom left: the top strip of the screen
    int fontSize = 0;   ///< pixels
    std::string text;   ///< "<ms> ms (<fps> fps)"
  };

  /// The overlay draws above every canvas below this sort order.
  static constexpr int kOverlaySortOrder = 32000;

  void Update() override;
  /// Refreshes the label after the frame's work, before it is drawn.
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The label for a screen of this many pixels, from deltaTime.
  Readout ReadoutFor(glm::ivec2 screenPixels) const;

  float deltaTime = 0.0f;  ///< smoothed frame duration, real seconds

private:
  void EnsureOverlay();
  void ShowOverlay(bool shown);

  engine::Ref<engine::GameObject> overlay_;
  engine::Ref<engine::Text> label_;
};
