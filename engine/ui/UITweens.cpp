/*
 * Builds tweens that read and write a RectTransform's properties through a getter and a setter,
 * both passed through Link.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The getters and setters capture the rectangle by reference, so the link must end the tween when
// the rectangle is destroyed.
Tween Link(Tween tween, RectTransform& rect) {
  const Transform* id = &rect.transform();
  return tween.SetLink(rect).SetId(id);
}

}  // namespace

Tween TweenSize(RectTransform& rect, const glm::vec2& to, double duration) {
  return Link(TweenVec2(
                  rect.GetEngine(), [&rect] { return rect.sizeDelta(); },
                  [&rect](glm::vec2 v) { rect.SetSizeDelta(v); }, to, duration),
              rect);
}

Tween TweenAnchorPos(RectTransform& rect, const glm::vec2& to, double duration) {
  return Link(TweenVec2(
                  rect.GetEngine(), [&rect] { return rect.anchoredPosition(); },
                  [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, to, duration),
              rect);
}

}  // namespace engine
