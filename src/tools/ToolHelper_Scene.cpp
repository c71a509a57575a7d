/*
 * Helpers that act on live engine objects: two write a placement at once, and one leaves a delayed
 * call behind to switch an object later.
 */
#include "src/tools/ToolHelper.h"

#include "engine/tween/Tweens.h"

void ToolHelper::SetDefaultTransform(engine::Transform& transform) {
  transform.gameObject().SetActive(true);
  transform.SetLocalPosition(glm::vec3(0.0f));
  transform.SetLocalScale(glm::vec3(1.0f));
}

void ToolHelper::DelaySetActive(engine::GameObject& obj, bool active, float timer) {
  // The callback outlives this call, so it captures a Ref by value and asks it for the object
  // again; Get gives null once the object is gone.
  engine::Ref<engine::GameObject> target(obj);
  engine::DelayedCall(obj.GetEngine(), timer, [target, active] {
    if (auto* o = target.Get()) o->SetActive(active);
  }).SetLink(obj);
}

void ToolHelper::SetRectTransform(engine::RectTransform& transform, const engine::RectTransform& target) {
  // The order matters: each later value is set against the ones copied before it.
  transform.SetAnchoredPosition(target.anchoredPosition());
  transform.SetAnchorMax(target.anchorMax());
  transform.SetAnchorMin(target.anchorMin());
  transform.transform().SetLocalPosition(target.transform().localPosition());
  transform.transform().SetLocalScale(target.transform().localScale());
  transform.SetOffsetMax(target.offsetMax());
  transform.SetOffsetMin(target.offsetMin());
  transform.SetPivot(target.pivot());
}
