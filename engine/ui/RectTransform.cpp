/*
 * Turns anchors, pivot, size delta and anchored position into the Transform's local position, and
 * reads outside moves of that Transform back into the anchored position. Setters that depend on
 * the old placement pull first, change their value, then push the result. Sizes are worked out on
 * demand by climbing through ParentRect and rect, while LayOut walks down and hands each child its
 * parent's finished rectangle. writtenLocal_ and written_ tie the two directions together: they
 * hold the last pushed position, which the next pull compares against.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A canvas on this object that sizes and places it (a root canvas drawn over the screen).
const Canvas* ScreenCanvasOn(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() && canvas->renderMode == RenderMode::ScreenSpaceOverlay ? canvas
                                                                                                  : nullptr;
}

RectTransform* ParentRectTransform(const Transform& transform) {
  const Transform* parent = transform.parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void RectTransform::SetAnchorMin(glm::vec2 value) {
  // An outside move has to be read against the old anchors; pulled after the change, it would
  // yield a different anchored position.
  Pull();
  anchorMin_ = value;
  Push();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  Pull();
  anchorMax_ = value;
  Push();
}

void RectTransform::SetPivot(glm::vec2 value) {
  Pull();
  pivot_ = value;
  Push();
}

glm::vec2 RectTransform::anchoredPosition() const {
  Pull();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  // No Pull here: the anchored position it would recover is being replaced anyway.
  anchoredPosition_ = value;
  Push();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  Pull();
  sizeDelta_ = value;
  Push();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::SetOffsetMin(glm::vec2 value) {
  Pull();
  // On one axis with position 10, size delta 100 and pivot 0.5, the offsets are -40 and 60.
  // Setting the lower one to -60 gives change -20, size delta 120 and position 0, so the upper
  // offset is still 60.
  const glm::vec2 change = value - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
  Push();
}

glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  Pull();
  const glm::vec2 change = value - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  Push();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  const float parentSize = ParentRect().size()[axis];
  glm::vec2 delta = sizeDelta_;
  // With a parent 800 wide and anchors at 0.25 and 0.75, the span is 400; asking for 300 stores
  // -100, which RectWithin adds back to the span.
  delta[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(delta);
}

Rect RectTransform::rect() const { return RectWithin(ParentRect()); }

Rect RectTransform::RectWithin(const Rect& parent) const {
  if (const Canvas* canvas = ScreenCanvasOn(gameObject())) {
    const glm::vec2 size = canvas->size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  }
  const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
  // The pivot is the origin: width 200 with pivot 0.25 runs from -50 to 150.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
          glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  SyncWithParents();
  auto corners = GetLocalCorners();
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(toWorld * glm::vec4(c, 1.0f));
  return corners;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas, so with nested canvases the topmost one wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::UpdateLayout() { LayOut(ParentRect()); }

void RectTransform::LayOut(const Rect& parent) const {
  Pull(parent);
  Push(parent);
  const Rect own = RectWithin(parent);
  // A child without a RectTransform is passed over together with everything below it.
  for (Transform* child : transform().children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->LayOut(own);
}

void RectTransform::SyncWithParents() const {
  std::vector<const RectTransform*> chain;
  // The chain stops at the first parent without a RectTransform, even if one sits higher up.
  for (const RectTransform* rt = this; rt; rt = ParentRectTransform(rt->transform())) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform(transform());
  return parent ? parent->rect() : Rect{};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot picks a point between the anchors: with anchors 0 and 1, pivot 0.25 and a parent
  // running from -400 to 400, the reference is -200.
  const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.min() + anchor * parent.size();
}

void RectTransform::Pull() const {
  if (written_) Pull(ParentRect());
}

void RectTransform::Pull(const Rect& parent) const {
  if (!written_) return;  // nothing written yet: the anchored position is the truth
  const glm::vec3 local = transform().localPosition();
  // The comparison is exact, so any difference in x or y counts as an outside move. writtenLocal_
  // stays as it is, so repeated pulls without a Push work from the same local position and agree.
  if (glm::vec2(local) != writtenLocal_) anchoredPosition_ = glm::vec2(local) - AnchorReference(parent);
}

void RectTransform::Push() const { Push(ParentRect()); }

void RectTransform::Push(const Rect& parent) const {
  Transform& t = transform();
  if (const Canvas* canvas = ScreenCanvasOn(gameObject())) {
    // A screen canvas covers the screen: its centre sits at half its size, unturned, unscaled.
    const glm::vec2 half = canvas->size() * 0.5f;
    t.SetLocalPosition(glm::vec3(half, 0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    // Anchors and anchored position play no part for a screen canvas, but the position is still
    // recorded so that the next Pull doesn't take it for an outside move.
    writtenLocal_ = half;
    written_ = true;
    return;
  }
  const glm::vec2 local = AnchorReference(parent) + anchoredPosition_;
  t.SetLocalPosition(glm::vec3(local, t.localPosition().z));
  writtenLocal_ = local;
  written_ = true;
}

void RectTransform::Sync() const {
  Pull();
  Push();
}

}  // namespace engine
