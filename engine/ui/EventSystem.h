#pragma once

#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Engine;
class GameObject;
class Input;

/// Turns the left mouse button and fingers into UI pointer events.
///
/// Runs at the platform-events step, after Input (Install puts it there), so the game's Update
/// already sees this frame's events. Each frame, for every finger (or the mouse when no finger
/// touches, once it has moved or been pressed):
///  1. The top-most UI graphic under the pointer is found (UIRaycaster).
///  2. Enter and exit: objects from that graphic up to the root that the pointer was not over
///     before get OnPointerEnter, the ones it left get OnPointerExit (deepest first). A finger
///     enters when it lands and exits when it lifts; the mouse hovers.
///  3. A press sends OnPointerDown to the nearest object, from the hit upwards, with a handler;
///     the objects that would take a click and a drag are noted then.
///  4. While pressed: once the pointer is pixelDragThreshold pixels from where it went down,
///     OnBeginDrag, then OnDrag on each movement. When the drag belongs to another object than
///     the press, the press gets OnPointerUp at once and the click is off.
///  5. A release sends OnPointerUp to the pressed object, OnPointerClick when the click object
///     under the pointer is still the one noted at the press, then OnEndDrag. A cancelled touch
///     does not click.
/// Handlers are components that implement the interfaces of PointerEvents.h and are enabled on
/// active objects; every such component of the chosen object is called.
class EventSystem final : public EngineSystem {
public:
  static constexpr int kMousePointerId = -1;  ///< the mouse's pointer id; fingers use their ids

  /// The engine's event system, added (after an Input, added too when missing) if it has none.
  static EventSystem& Install(Engine& engine);

  /// Sends this frame's pointer events, at the platform-events step.
  void Run(FramePhase phase, Engine& engine) override;
  /// Drops what the pointers pressed and hovered: a finger held through the load presses nothing.
  void OnSceneUnloading(Engine& engine) override;

  /// Whether any pointer (a finger, or the mouse) is over a UI graphic this frame; a finger
  /// that lifted this frame still counts.
  bool IsPointerOverUI() const;
  /// Whether this pointer (a finger id, or kMousePointerId) is over a UI graphic this frame.
  bool IsPointerOverUI(int pointerId) const;
  /// The object under a pointer this frame, or nullptr.
  GameObject* HoveredObject(int pointerId) const;

  float pixelDragThreshold = 10.0f;  ///< pixels a pointer moves before a drag begins

private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> hit;
    std::vector<Ref<GameObject>> hovered;  // entered objects, deepest first
    Ref<GameObject> press, click, drag;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool released = false;  // lifted this frame; forgotten next frame
  };

  void ProcessTouches(Engine& engine, const Input& input);
  void ProcessMouse(Engine& engine, const Input& input);
  Pointer& Track(int id, glm::vec2 position, bool fresh);
  void Hover(Engine& engine, Pointer& p, GameObject* hit);
  void Press(Engine& engine, Pointer& p);
  void Drag(Engine& engine, Pointer& p);
  void Release(Engine& engine, Pointer& p, bool allowClick);

  std::map<int, Pointer> pointers_;
  bool mouseSeen_ = false;
};

}  // namespace engine
