/*
 * Refits the panel on enabling and after each frame's updates, working from its unscaled size so
 * that an earlier fit doesn't affect the next.
 */
#include "content/PanelFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void PanelFit::Fit() {
  const engine::Canvas* on = canvas.Get();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!on || !rect) return;
  const glm::vec2 room = on->size();
  const glm::vec2 panel = rect->sizeDelta();
  if (room.x <= 0.0f || room.y <= 0.0f || panel.x <= 0.0f || panel.y <= 0.0f) return;
  // With room 1080 by 1920, clearTop 100 and margin 20, a 1000 by 2000 panel gets scale 0.9 and y
  // -40.
  const float scale = std::clamp(std::min((room.y - clearTop - margin) / panel.y, (room.x - 2.0f * margin) / panel.x),
                                 0.1f, 1.0f);
  // Centred when it clears the top, else hung just under it.
  const float y = std::min(0.0f, room.y * 0.5f - clearTop - panel.y * scale * 0.5f);
  transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
  rect->SetAnchoredPosition({0.0f, y});
}
