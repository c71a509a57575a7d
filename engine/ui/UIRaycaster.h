#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Graphic;

/// A graphic under a screen point.
struct UIRaycastResult {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  glm::vec2 localPoint{0.0f};  ///< the point in the graphic's local space, canvas units
};

/// Finds the graphics under a screen point on the screen canvases: graphics that take pointer
/// events (raycastTarget), active and enabled, whose rectangle holds the point once it is taken
/// into the graphic's own space (so turned and scaled rectangles are hit where they are drawn).
/// World canvases are not hit.
class UIRaycaster {
public:
  /// Every hit, the top-most first (higher canvases first, then later in draw order).
  static std::vector<UIRaycastResult> RaycastAll(Engine& engine, glm::vec2 screenPoint);
  /// The top-most hit; graphic is nullptr when nothing is hit.
  static UIRaycastResult Raycast(Engine& engine, glm::vec2 screenPoint);
};

}  // namespace engine
