#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

/// The look of a control in each of its states, as tints of its target graphic.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;  ///< scales every tint
  float fadeDuration = 0.1f;     ///< seconds of real time between tints
};

/// A control's state, for its look.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// How a control shows its state.
enum class Transition { None, ColorTint };

/// A control the player presses: follows the pointer over it and pressed on it, and tints its
/// target graphic (the graphic on its own object unless set) for its state. Not interactable,
/// it shows the disabled tint and ignores presses.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  ///< tinted for the state; the object's own graphic when empty at Awake

  /// Whether the player may use the control.
  bool interactable() const { return interactable_; }
  /// Switches the control on or off for the player; the look follows.
  void SetInteractable(bool value);
  /// Interactable and active and enabled.
  bool IsInteractable() const;
  /// The state the look shows.
  SelectionState currentSelectionState() const;

  /// Takes the object's own graphic as the target when none was set.
  void Awake() override;
  /// Shows the current state at once.
  void OnEnable() override;
  /// Forgets the pointer and clears the tint.
  void OnDisable() override;
  /// The pointer (left button or a finger) goes down on the control: pressed.
  void OnPointerDown(PointerEventData& eventData) override;
  /// Released: no longer pressed.
  void OnPointerUp(PointerEventData& eventData) override;
  /// The pointer is over the control: highlighted.
  void OnPointerEnter(PointerEventData& eventData) override;
  /// The pointer left.
  void OnPointerExit(PointerEventData& eventData) override;

protected:
  /// Tints the target for the current state (at once or over the fade duration).
  void UpdateLook(bool instant);

private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
