#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

/// Keeps a centred panel whole on its canvas whatever the screen's shape: a panel taller (or
/// wider) than the room left for it is scaled down to fit and moved under what must stay in
/// sight above it; one that fits stays centred at its own size.
class PanelFit : public engine::MonoBehaviour {
public:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

  engine::Ref<engine::Canvas> canvas;  ///< the panel's canvas, whose size decides
  float clearTop = 20.0f;   ///< canvas units kept free at the top (a caption above the panel)
  float margin = 20.0f;     ///< canvas units kept free at the other edges

private:
  void Fit();
};
