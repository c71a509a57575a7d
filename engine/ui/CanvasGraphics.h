#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Graphic;

/// One graphic to draw or hit, with the matrix from its local space to its canvas's space.
struct PlacedGraphic {
  Graphic* graphic = nullptr;
  glm::mat4 localToCanvas{1.0f};
};

/// The graphics of one root canvas, in draw order.
struct CanvasGraphics {
  Canvas* canvas = nullptr;
  std::vector<PlacedGraphic> graphics;
};

/// Walks the UI the way drawing and pointer events see it: active, enabled root canvases in draw
/// order (ascending sort order, then creation order), each laid out first, then every active,
/// enabled graphic with a RectTransform below it, depth first, parents before children and
/// earlier siblings before later ones (so later ones are drawn on top).
class CanvasGraphicsWalker {
public:
  static std::vector<CanvasGraphics> Collect(Engine& engine);
};

}  // namespace engine
