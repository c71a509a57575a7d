/*
 * Compares the canvas's width and height every frame, but moves the registered controls only when
 * the orientation differs from the one last applied; a square canvas counts as upright.
 */
#include "content/LandscapeLayout.h"

#include "engine/ui/Canvas.h"

void LandscapeLayout::Add(engine::RectTransform& rect, Spot landscape) {
  // Only the minimum anchor is kept and later written to both, so a control should hang from a
  // single point, not stretch.
  entries_.push_back({&rect, {rect.anchorMin(), rect.anchoredPosition()}, landscape});
}

void LandscapeLayout::Start() { Update(); }

void LandscapeLayout::Update() {
  const engine::Canvas* on = canvas.Get();
  if (!on) return;
  const glm::vec2 size = on->size();
  const bool landscape = size.x > size.y;
  if (applied_ != static_cast<int>(landscape)) Apply(landscape);
}

void LandscapeLayout::Apply(bool landscape) {
  for (const Entry& entry : entries_)
    if (auto* rect = entry.rect.Get()) {
      const Spot& spot = landscape ? entry.landscape : entry.portrait;
      rect->SetAnchorMin(spot.anchor);
      rect->SetAnchorMax(spot.anchor);
      rect->SetAnchoredPosition(spot.position);
    }
  applied_ = static_cast<int>(landscape);
}
