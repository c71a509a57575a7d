/*
 * Gathers the graphics of the whole UI into one list per root canvas. Collect picks and sorts the
 * canvases, lays each one out and lets Walk descend its transform tree.
 */
#include "engine/ui/CanvasGraphics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Walk(const Transform& t, const glm::mat4& worldToCanvas, std::vector<PlacedGraphic>& out) {
  const GameObject& object = t.gameObject();
  // Returning here skips the whole subtree, not just this object.
  if (!object.activeInHierarchy() || object.destroyPending()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->isActiveAndEnabled() && g->rectTransform())
      out.push_back({g, worldToCanvas * t.localToWorldMatrix()});
  for (const Transform* child : t.children()) Walk(*child, worldToCanvas, out);
}

}  // namespace

std::vector<CanvasGraphics> CanvasGraphicsWalker::Collect(Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.Registered<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
  // The sort must be stable, or canvases with equal sortOrder would lose the order the registry
  // lists them in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<CanvasGraphics> out;
  out.reserve(canvases.size());
  for (Canvas* c : canvases) {
    // Layout comes first because the matrices taken in Walk depend on the positions it sets.
    c->UpdateLayout();
    CanvasGraphics entry{c, {}};
    Walk(c->transform(), c->WorldToCanvas(), entry.graphics);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace engine
