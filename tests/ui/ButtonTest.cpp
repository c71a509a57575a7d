/*
 * Checks that a button fades its image's tint to the colour of its current selection state.
 * Touches, mouse moves or SetInteractable change the state, frames are run to let the fade play,
 * and the tint is compared with the button's colour block. The fade works on the graphic's tint
 * and leaves its own colour as it was.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

class ButtonTest : public UIFixture {
protected:
  // Can use canvas already: member initialisers run before the constructor body. The image goes on
  // the same object as the button, which tints it.
  ButtonTest() {
    auto& rt = MakeBox(canvas.transform(), "button", {540, 960}, {300, 120});
    image = &rt.gameObject().AddComponent<Image>();
    button = &rt.gameObject().AddComponent<Button>();
  }
  // Allows a small error in each channel, since a faded tint is the result of arithmetic.
  static void ExpectTint(const Graphic& g, const glm::vec4& tint) {
    const glm::vec4 t = g.tint();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t[i], tint[i], 1e-3f) << i;
  }

  Canvas& canvas = MakeCanvas();
  Image* image = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, TintsItsImageForEachStateAfterTheFade) {
  const ColorBlock& c = button->colors;
  ExpectTint(*image, c.normalColor);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);

  input.QueueTouch(0, {540, 960}, TouchPhase::Began);
  RunFrames(1);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  // The fade takes 6 frames of 1/60 s, so 10 leave a margin.
  RunFrames(10);  // the 0.1 s fade is over
  ExpectTint(*image, c.pressedColor);

  input.QueueTouch(0, {540, 960}, TouchPhase::Ended);
  RunFrames(10);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);  // a lifted finger is not over it
  ExpectTint(*image, c.normalColor);

  // A mouse pointer can rest over the button without pressing, which a finger can't.
  input.QueueMousePosition({540, 960});
  RunFrames(10);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  ExpectTint(*image, c.highlightedColor);

  button->SetInteractable(false);
  RunFrames(10);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  ExpectTint(*image, c.disabledColor);
}

TEST_F(ButtonTest, TheFadeRunsOnRealTimeFromTheCurrentTint) {
  engine.Time().timeScale = 0.0;  // a paused game still shows its buttons' presses
  button->SetInteractable(false);
  RunFrames(3);  // 0.05 s of a 0.1 s fade
  const glm::vec4 halfway = (button->colors.normalColor + button->colors.disabledColor) * 0.5f;
  ExpectTint(*image, halfway);
}

TEST_F(ButtonTest, TheImageColourItselfIsNotChanged) {
  image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  button->SetInteractable(false);
  RunFrames(10);
  EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(ButtonTest, WithoutTintTransitionTheGraphicIsLeftAlone) {
  button->transition = Transition::None;
  button->SetInteractable(false);
  RunFrames(10);
  // The tint stays white, which multiplies the image's colour by one.
  ExpectTint(*image, glm::vec4(1.0f));
}

}  // namespace
}  // namespace engine
