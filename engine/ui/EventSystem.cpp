/*
 * Turns touches and mouse input into pointer events on UI objects. Each frame, every touch, or the
 * mouse when there are no touches, is tracked under its id, hit-tested and then run through Hover,
 * Press, Drag and Release in that order. What must last between frames, such as the hovered chain
 * and the press, click and drag targets, is kept per pointer in pointers_. Objects are held there
 * through weak handles, as they may be destroyed between or during events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

GameObject* HitAt(Engine& engine, glm::vec2 screen) {
  const UIRaycastResult hit = UIRaycaster::Raycast(engine, screen);
  return hit.graphic ? &hit.graphic->gameObject() : nullptr;
}

// Lists the object and its ancestors, innermost first; empty for null.
std::vector<Ref<GameObject>> ChainOf(GameObject* object) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    chain.emplace_back(&t->gameObject());
  return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r.Get() == object; });
}

}  // namespace

// Can be called repeatedly: an existing system is returned as it is. Input is added first when
// missing, because Run does nothing without it.
EventSystem& EventSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<EventSystem>()) return *existing;
  if (!engine.GetSystem<Input>()) engine.AddSystem<Input>();
  return engine.AddSystem<EventSystem>();
}

void EventSystem::Run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::PlatformEvents) return;
  // Lifted pointers are dropped one frame late, so that IsPointerOverUI still answers for them
  // during the rest of the frame in which they lifted.
  std::erase_if(pointers_, [](const auto& entry) { return entry.second.released; });
  const Input* input = engine.GetSystem<Input>();
  if (!input) return;
  ProcessTouches(engine, *input);
  // The mouse is left alone while there are touches, so the two do not raise events side by side.
  if (input->touchCount() == 0) ProcessMouse(engine, *input);
}

// Clears the targets without raising exit, up or end-drag events.
void EventSystem::OnSceneUnloading(Engine&) {
  // The objects go; a finger still down must not press anything in the next scene.
  for (auto& [id, p] : pointers_) {
    p.hit = nullptr;
    p.hovered.clear();
    p.press = p.click = p.drag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
  }
}

bool EventSystem::IsPointerOverUI() const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const auto& entry) { return bool(entry.second.hit); });
}

bool EventSystem::IsPointerOverUI(int pointerId) const { return HoveredObject(pointerId) != nullptr; }

// Gives null for an unknown pointer as well as for one whose object has been destroyed.
GameObject* EventSystem::HoveredObject(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.hit.Get();
}

void EventSystem::ProcessTouches(Engine& engine, const Input& input) {
  for (const Touch& touch : input.touches()) {
    const bool lands = touch.phase == TouchPhase::Began;
    const bool lifts = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A finger that landed and lifted within one frame reaches us already ended.
    const bool tapInOneFrame = lifts && !pointers_.count(touch.fingerId);
    Pointer& p = Track(touch.fingerId, touch.position, lands || tapInOneFrame);
    GameObject* hit = HitAt(engine, touch.position);
    Hover(engine, p, hit);
    if (lands || tapInOneFrame) Press(engine, p);
    Drag(engine, p);
    if (lifts) {
      // A cancelled touch still gets its up and end-drag events, but no click.
      Release(engine, p, touch.phase == TouchPhase::Ended);
      GameObject* over = p.hit.Get();
      Hover(engine, p, nullptr);  // a lifted finger leaves everything
      p.hit = over;               // but it was over the UI this frame
      p.released = true;
    }
  }
}

void EventSystem::ProcessMouse(Engine& engine, const Input& input) {
  const glm::vec2 position = input.mousePosition();
  // Once set, the flag stays set, so a mouse that later returns to (0, 0) is still followed.
  mouseSeen_ = mouseSeen_ || position != glm::vec2(0.0f) || input.GetMouseButton(0) ||
               input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
  if (!mouseSeen_) return;  // a touch screen has no mouse: no hovering at the corner
  Pointer& p = Track(kMousePointerId, position, false);
  GameObject* hit = HitAt(engine, position);
  Hover(engine, p, hit);
  if (input.GetMouseButtonDown(0)) Press(engine, p);
  Drag(engine, p);
  if (input.GetMouseButtonUp(0)) Release(engine, p, true);
}

EventSystem::Pointer& EventSystem::Track(int id, glm::vec2 position, bool fresh) {
  auto [it, inserted] = pointers_.try_emplace(id);
  Pointer& p = it->second;
  // A finger id can be used again before its old entry is swept; the new touch must not inherit
  // that state.
  if (fresh && !inserted) p = Pointer{};
  p.data.pointerId = id;
  p.data.button = PointerButton::Left;
  // The movement since the last frame, taken before the position is overwritten: from (100, 200)
  // to (104, 197) it is (4, -3). A new pointer has no earlier position to compare with.
  p.data.delta = inserted || fresh ? glm::vec2(0.0f) : position - p.data.position;
  p.data.position = position;
  return p;
}

// Compares the old chain of hovered objects with the new one, so ancestors common to both get no
// event. Moving between two children of one panel raises exit on the first and enter on the
// second, and nothing on the panel. All exits come before the first enter.
void EventSystem::Hover(Engine& /*engine*/, Pointer& p, GameObject* hit) {
  p.hit = hit;
  auto chain = ChainOf(hit);
  for (const auto& old : p.hovered)
    if (GameObject* o = old.Get(); o && !Contains(chain, o))
      PointerDispatch::Execute<IPointerExitHandler>(o, "OnPointerExit",
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  // The old chain is copied since the enter loop still needs it, while p.hovered must already be
  // current when the handlers run.
  const auto before = p.hovered;
  p.hovered = chain;
  for (const auto& now : chain)
    if (GameObject* o = now.Get(); o && !Contains(before, o))
      PointerDispatch::Execute<IPointerEnterHandler>(
          o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(Engine& /*engine*/, Pointer& p) {
  GameObject* hit = p.hit.Get();
  p.pressed = true;
  p.dragging = false;
  p.eligibleForClick = true;
  p.data.pressPosition = p.data.position;
  // With no movement, the Drag call that follows in the same frame returns at once.
  p.data.delta = glm::vec2(0.0f);
  GameObject* press = PointerDispatch::HandlerOf<IPointerDownHandler>(hit);
  PointerDispatch::Execute<IPointerDownHandler>(press, "OnPointerDown",
                                                [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
  p.click = PointerDispatch::HandlerOf<IPointerClickHandler>(hit);
  // Without a down handler the click target stands in, so Drag and Release have an object to send
  // the up event to.
  p.press = press ? press : p.click.Get();
  p.drag = PointerDispatch::HandlerOf<IDragHandler>(hit);
}

void EventSystem::Drag(Engine& /*engine*/, Pointer& p) {
  GameObject* drag = p.drag.Get();
  if (!p.pressed || !drag || p.data.delta == glm::vec2(0.0f)) return;
  // The distance is measured from the press position, not from the last frame, so slow movement
  // adds up. With a threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
  if (!p.dragging && glm::length(p.data.position - p.data.pressPosition) >= pixelDragThreshold) {
    PointerDispatch::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                                [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    p.dragging = true;
  }
  if (!p.dragging) return;
  // When the drag belongs to another object than the press, the pressed one is let go early and
  // the click is lost. If both are the same object, a click can still follow the drag.
  if (p.press.Get() != drag) {
    PointerDispatch::Execute<IPointerUpHandler>(p.press.Get(), "OnPointerUp",
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // Cleared so that Release does not send this object a second up event.
    p.press = nullptr;
    p.eligibleForClick = false;
  }
  PointerDispatch::Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(Engine& /*engine*/, Pointer& p, bool allowClick) {
  if (!p.pressed) return;
  PointerDispatch::Execute<IPointerUpHandler>(p.press.Get(), "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  GameObject* click = p.click.Get();
  // A click needs the pointer to be over the same click handler as at the press. Releasing on a
  // different child of that handler's object still counts if the lookup leads to it.
  if (allowClick && p.eligibleForClick && click &&
      PointerDispatch::HandlerOf<IPointerClickHandler>(p.hit.Get()) == click)
    PointerDispatch::Execute<IPointerClickHandler>(
        click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  // Sent last, after up and click, and just for a drag that passed the threshold.
  if (p.dragging)
    PointerDispatch::Execute<IEndDragHandler>(p.drag.Get(), "OnEndDrag",
                                              [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  p.pressed = false;
  p.dragging = false;
  p.eligibleForClick = false;
  // Drops the targets so that nothing carries over into the next press.
  p.press = p.click = p.drag = nullptr;
}

}  // namespace engine
