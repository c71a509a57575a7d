/*
 * Finds the graphics under a screen point, topmost first, by walking the collected canvases and
 * their graphics in reverse draw order. The point is converted to canvas units, then into each
 * graphic's local space, where it is tested against the rectangle.
 */
#include "engine/ui/UIRaycaster.h"

#include <cmath>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where the line through a canvas point, straight into the screen, meets the graphic's plane, in
// the graphic's local space; none when the graphic is seen edge on.
std::optional<glm::vec2> ToLocal(const glm::mat4& localToCanvas, glm::vec2 canvasPoint) {
  const glm::mat4 toLocal = glm::inverse(localToCanvas);
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(canvasPoint, 0.0f, 1.0f));
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  if (std::abs(direction.z) < 1e-6f) return std::nullopt;
  // Slides along the line to local z = 0: from z 4 with direction z 2, that is -2 directions.
  const glm::vec3 hit = origin + direction * (-origin.z / direction.z);
  // A graphic scaled to zero has no inverse, and the resulting infinities or NaNs end here as a
  // miss.
  if (!std::isfinite(hit.x) || !std::isfinite(hit.y)) return std::nullopt;
  return glm::vec2(hit);
}

}  // namespace

std::vector<UIRaycastResult> UIRaycaster::RaycastAll(Engine& engine, glm::vec2 screenPoint) {
  std::vector<UIRaycastResult> hits;
  const auto canvases = CanvasGraphicsWalker::Collect(engine);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if (c->canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
    const glm::vec2 canvasPoint = c->canvas->ScreenToCanvas(screenPoint);
    for (auto g = c->graphics.rbegin(); g != c->graphics.rend(); ++g) {
      if (!g->graphic->raycastTarget) continue;
      const auto local = ToLocal(g->localToCanvas, canvasPoint);
      // The whole rectangle counts, whatever is drawn in it. Testing in local space handles
      // rotated and scaled graphics too.
      if (local && g->graphic->rectTransform()->rect().Contains(*local))
        hits.push_back({g->graphic, c->canvas, *local});
    }
  }
  return hits;
}

UIRaycastResult UIRaycaster::Raycast(Engine& engine, glm::vec2 screenPoint) {
  auto hits = RaycastAll(engine, screenPoint);
  return hits.empty() ? UIRaycastResult{} : hits.front();
}

}  // namespace engine
