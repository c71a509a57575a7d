/*
 * Creates screen rectangles under a parent and gives them a plain colour; Box makes the rectangle
 * that Fill then draws over.
 */
#include "content/UIBuild.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ui_build {

engine::RectTransform& Box(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec2 pivot) {
  engine::GameObject& object = parent.gameObject().GetEngine().CreateChild(parent, name);
  auto& rect = engine::RectTransform::Of(object);
  // Both anchors share one point, so the rectangle does not stretch with its parent and the size
  // delta is its full size.
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Image& Fill(engine::RectTransform& rect, const glm::vec4& color) {
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.color = color;
  return image;
}

}  // namespace ui_build
