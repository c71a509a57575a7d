/*
 * Builds the candy screen's camera, light and interface and connects them to one
 * UIGameCandyController. BuildCandyScene makes the controller first and hands it to the builders,
 * which store pointers to the objects they create in its fields; the buttons call back into it
 * through a Screen reference. Parts that need another place on a wide screen are also added to a
 * shared LandscapeLayout. The timer, hints, warning and end panels are built inactive. Sounds come
 * last, once the buttons are in place.
 */
#include "content/CandyScene.h"

#include <functional>
#include <string>

#include "content/CandyTapArea.h"
#include "content/IconPictures.h"
#include "content/LandscapeLayout.h"
#include "content/GameSounds.h"
#include "content/CandyTemplates.h"
#include "content/LocalizedLabel.h"
#include "content/NarrowScreenView.h"
#include "content/UIBuild.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/candy/UIGameCandyController.h"
#include "src/candy/UIGamePlayController.h"

namespace {

using Screen = engine::Ref<UIGameCandyController>;

// Deep enough that white labels read on them at 4.5 : 1 and more.
constexpr glm::vec4 kPanelColour{0.06f, 0.07f, 0.12f, 0.94f};
// Shared by the Play and Collect buttons.
constexpr glm::vec4 kCollectColour{0.1f, 0.5f, 0.2f, 1.0f};
// Marks the two buttons that also get a video sign, X2 and Try again.
constexpr glm::vec4 kVideoColour{0.4f, 0.2f, 0.7f, 1.0f};
constexpr glm::vec4 kHomeColour{0.25f, 0.3f, 0.4f, 1.0f};

/// A rectangle placed from the centre of its parent, in canvas units.
engine::GameObject& Box(engine::Transform& parent, const std::string& name, glm::vec2 offset,
                        glm::vec2 size) {
  return ui_build::Box(parent, name, {0.5f, 0.5f}, offset, size).gameObject();
}

engine::Image& Picture(engine::GameObject& object, const glm::vec4& color) {
  return ui_build::Fill(engine::RectTransform::Of(object), color);
}

engine::Text& Label(engine::Transform& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                    const std::string& text, float fontSize = 64.0f) {
  auto& label = Box(parent, name, offset, size).AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // Labels take no pointer hits, so a press on the words is left to the graphic underneath.
  label.raycastTarget = false;
  return label;
}

engine::GameObject& MakeButton(engine::Transform& parent, const std::string& name, glm::vec2 offset,
                               const std::string& key, const glm::vec4& color,
                               std::function<void()> onClick) {
  engine::GameObject& object = Box(parent, name, offset, {420.0f, 150.0f});
  Picture(object, color);
  object.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
  // The key doubles as the label's first text. The child's name matters: AddVideoSign looks it up
  // as "Text".
  LocalizeLabel(Label(object.transform(), "Text", {0.0f, 0.0f}, {400.0f, 130.0f}, key, 56.0f), key);
  return object;
}

/// Binds a button to one of the screen's handlers.
std::function<void()> Call(const Screen& screen, void (UIGameCandyController::*handler)()) {
  // Both captures are copies, so the callback does not depend on the builder's arguments staying
  // alive. The reference is tested at each click, and an empty one makes the click do nothing.
  return [screen, handler] {
    if (screen) (screen.Get()->*handler)();
  };
}

void BuildWorld(engine::Engine& engine) {
  engine::GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.AddComponent<engine::Camera>();
  // The candy's full width, break points and all, with a margin: wider than the layout's shape.
  camera.AddComponent<NarrowScreenView>().designAspect = 0.7f;
  // 3.6 up and 1.8 back gives a view about 63 degrees below the horizontal. The position is set
  // before LookAt, which needs it to work out the direction.
  camera.transform().SetPosition({0.0f, 3.6f, -1.8f});
  camera.transform().LookAt({0.0f, 0.0f, 0.0f});
  engine::GameObject& light = engine.CreateGameObject("Directional Light");
  light.AddComponent<engine::Light>();
  light.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
}

// A rectangle hung from a point of its parent (a fraction of it), in canvas units.
engine::GameObject& Anchored(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size) {
  return ui_build::Box(parent, name, anchor, offset, size).gameObject();
}

engine::Image& Icon(engine::GameObject& object, const char* icon) {
  engine::Image& image = Picture(object, glm::vec4(1.0f));
  image.sprite = icon;
  image.preserveAspect = true;
  // An icon may lie on a button or over the tap area, so it must not take the press meant for
  // them.
  image.raycastTarget = false;
  return image;
}

// The seconds left, read at the top of the screen: a stopwatch, then the time.
void BuildTimer(engine::Transform& canvas, UIGameCandyController& screen) {
  engine::GameObject& timerBox = Anchored(canvas, "TimerBox", {0.5f, 1.0f}, {0.0f, -130.0f}, {420.0f, 130.0f});
  Picture(timerBox, {0.08f, 0.09f, 0.15f, 0.9f}).raycastTarget = false;
  Icon(Anchored(timerBox.transform(), "Stopwatch", {0.0f, 0.5f}, {65.0f, 0.0f}, {96.0f, 96.0f}),
       IconPictures::kStopwatch);
  screen.txtTimer = &Label(timerBox.transform(), "txtTimer", {50.0f, 0.0f}, {300.0f, 120.0f}, "30:00", 80.0f);
  // Hiding the box hides the stopwatch and the time together. The screen is given a pointer to the
  // label, not to this box.
  timerBox.SetActive(false);
}

// A rule of the game on a dark plate, between the timer and the candy upright and left of the
// candy on a wide screen.
engine::GameObject& BuildRulePlate(engine::Transform& parent, const std::string& name, const std::string& key,
                                   float height, LandscapeLayout& layout) {
  engine::GameObject& plate = Anchored(parent, name, {0.5f, 1.0f}, {0.0f, -320.0f}, {500.0f, height});
  Picture(plate, {0.08f, 0.09f, 0.15f, 0.9f}).raycastTarget = false;
  // The label is 16 units lower than its plate, so a plate of height 100 gets text 84 high, and
  // one of 160 gets 144.
  LocalizeLabel(Label(plate.transform(), "Text", {0.0f, 0.0f}, {470.0f, height - 16.0f}, key, 52.0f), key);
  // On a wide screen the plate hangs from the middle of the left edge, 300 units in.
  layout.Add(engine::RectTransform::Of(plate), {{0.0f, 0.5f}, {300.0f, 0.0f}});
  return plate;
}

// While a hold goes on long: a red frame round the whole screen, a warning sign by the timer and
// the rule it breaks.
void BuildHoldWarning(engine::Transform& canvas, UIGameCandyController& screen, LandscapeLayout& layout) {
  engine::GameObject& warning = canvas.gameObject().GetEngine().CreateChild(canvas, "goHoldWarning");
  // Anchors in opposite corners with a zero size delta make the holder follow the canvas, so the
  // frame fits whatever the screen's shape.
  auto& whole = engine::RectTransform::Of(warning);
  whole.SetAnchorMin({0.0f, 0.0f});
  whole.SetAnchorMax({1.0f, 1.0f});
  whole.SetSizeDelta({0.0f, 0.0f});
  const glm::vec4 red{0.9f, 0.1f, 0.08f, 0.85f};
  // Each bar is given by its two anchors, which differ along the screen edge and are equal across
  // it.
  const struct {
    const char* name;
    glm::vec2 min, max;
  } edges[] = {{"EdgeTop", {0, 1}, {1, 1}}, {"EdgeBottom", {0, 0}, {1, 0}}, {"EdgeLeft", {0, 0}, {0, 1}},
               {"EdgeRight", {1, 0}, {1, 1}}};
  for (const auto& edge : edges) {
    engine::GameObject& bar = warning.GetEngine().CreateChild(warning.transform(), edge.name);
    auto& rect = engine::RectTransform::Of(bar);
    rect.SetAnchorMin(edge.min);
    rect.SetAnchorMax(edge.max);
    // With the pivot on the bar's own edge its thickness grows inwards: EdgeTop has pivot y 1 and
    // reaches down, EdgeRight has pivot x 1 and reaches left.
    rect.SetPivot(edge.min);
    // Zero along the stretched axis, 28 units across it. EdgeTop runs from (0, 1) to (1, 1), so
    // its x differs and gives 0, while its y is equal and gives 28.
    rect.SetSizeDelta({edge.min.x == edge.max.x ? 28.0f : 0.0f, edge.min.y == edge.max.y ? 28.0f : 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // The frame appears while the player is holding, so it must not take the pointer from the tap
    // area.
    Picture(bar, red).raycastTarget = false;
  }
  engine::GameObject& sign = Anchored(warning.transform(), "Sign", {0.5f, 1.0f}, {320.0f, -130.0f}, {140.0f, 140.0f});
  Icon(sign, IconPictures::kWarning);
  layout.Add(engine::RectTransform::Of(sign), {{1.0f, 1.0f}, {-300.0f, -130.0f}});
  screen.tfHoldWarningSign = &sign.transform();
  BuildRulePlate(warning.transform(), "DoNotHoldTooLong", "DO NOT HOLD TOO LONG", 100.0f, layout);
  // The frame, sign and rule plate are all children of this object, so one switch shows or hides
  // the whole warning.
  warning.SetActive(false);
  screen.goHoldWarning = &warning;
}

void BuildPlayArea(engine::Transform& canvas, UIGameCandyController& screen, const Screen& ref,
                   LandscapeLayout& layout) {
  // Built before the Play button and the end panels, which are added to the canvas after it. The
  // size given here is replaced by the stretch below.
  engine::GameObject& tap = Box(canvas, "UITap", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  auto& tapRect = engine::RectTransform::Of(tap);
  tapRect.SetAnchorMin({0.0f, 0.0f});
  tapRect.SetAnchorMax({1.0f, 1.0f});
  tapRect.SetSizeDelta({0.0f, 0.0f});
  // Alpha 0 leaves the candy visible. Unlike the plates and icons, this picture does not have its
  // raycastTarget switched off, because the area exists to be pressed.
  Picture(tap, {0.0f, 0.0f, 0.0f, 0.0f});
  tap.AddComponent<CandyTapArea>();
  screen.UITap = &tap;

  BuildTimer(canvas, screen);

  // Where the thumb rests while carving, below the candy.
  engine::GameObject& finger = Anchored(canvas, "movingNail", {0.5f, 0.0f}, {0.0f, 130.0f}, {150.0f, 150.0f});
  Icon(finger, IconPictures::kFinger);
  finger.SetActive(false);
  layout.Add(engine::RectTransform::Of(finger), {{1.0f, 0.0f}, {-300.0f, 140.0f}});
  screen.movingNail = &finger;

  // A bright burst as a piece pops off.
  engine::GameObject& crack = Box(canvas, "crackCandy", {0.0f, 0.0f}, {700.0f, 700.0f});
  engine::Image& burst = Picture(crack, {1.0f, 1.0f, 0.9f, 0.6f});
  burst.sprite = "Particle";
  burst.raycastTarget = false;
  crack.SetActive(false);
  screen.crackCandy = &crack;

  BuildHoldWarning(canvas, screen, layout);
  // Takes the same place as the plate inside the hold warning, upright and wide, so the two would
  // overlap if shown together.
  engine::GameObject& hint = BuildRulePlate(canvas, "goHoldToCarve", "HOLD TO CARVE", 160.0f, layout);
  hint.SetActive(false);
  screen.goHoldToCarve = &hint;

  // Below the candy upright, to its right on a wide screen.
  engine::GameObject& play = MakeButton(canvas, "BtnPlay", {0.0f, 0.0f}, "PLAY", kCollectColour,
                                        Call(ref, &UIGameCandyController::OnBtnPlayClick));
  auto& playRect = engine::RectTransform::Of(play);
  // MakeButton places from the centre, so the anchors are moved to the bottom edge here. Equal
  // minimum and maximum keep the button's fixed size.
  playRect.SetAnchorMin({0.5f, 0.0f});
  playRect.SetAnchorMax({0.5f, 0.0f});
  playRect.SetAnchoredPosition({0.0f, 130.0f});
  // The same two places as movingNail, 130 above the bottom centre upright and (-300, 140) from
  // the lower right corner when wide; move them together.
  layout.Add(playRect, {{1.0f, 0.0f}, {-300.0f, 140.0f}});
  screen.BtnPlay = &play;
}

// The button plays a video first: its sign at the left, the label beside it.
void AddVideoSign(engine::GameObject& button) {
  Icon(Anchored(button.transform(), "Video", {0.0f, 0.5f}, {60.0f, 0.0f}, {80.0f, 80.0f}), IconPictures::kVideo);
  // Works only on a button from MakeButton: the child "Text" is used without a check.
  engine::GameObject& text = button.transform().Find("Text")->gameObject();
  auto& label = engine::RectTransform::Of(text);
  // In a button reaching from -210 to 210, the sign ends at -110 and the label now covers -95 to
  // 195, which leaves 15 units on either side of the words.
  label.SetAnchoredPosition({50.0f, 0.0f});
  label.SetSizeDelta({290.0f, 130.0f});
  // One line beside the sign: a smaller size than the other buttons' labels.
  auto* words = text.GetComponent<engine::Text>();
  // Set after MakeButton has built the label, so these sizes replace the 56 it was given.
  words->fontSize = words->maxSize = 46.0f;
  words->minSize = 23.0f;
}

// An end panel over the whole screen, dark enough that the candy does not show through; its
// parts stay within the middle 1000 canvas units so they fit a screen on its side as well.
engine::GameObject& EndPanel(engine::Transform& canvas, const std::string& name) {
  // The zero size is deliberate: once the anchors are spread to the corners it means no margin
  // around the panel.
  engine::GameObject& panel = Box(canvas, name, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto& rect = engine::RectTransform::Of(panel);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  Picture(panel, kPanelColour);
  return panel;
}

void BuildWinPanel(engine::Transform& canvas, UIGameCandyController& screen, const Screen& ref) {
  engine::GameObject& panel = EndPanel(canvas, "goGameWin");
  engine::Transform& t = panel.transform();
  // The title reaches up to 380 + 80 = 460 and the lower button down to -370 - 75 = -445, so the
  // panel's parts stay within 500 units of the centre.
  LocalizeLabel(Label(t, "txtTitle", {0.0f, 380.0f}, {900.0f, 160.0f}, "WIN", 120.0f), "WIN");
  screen.txtCurrentLv = &Label(t, "txtCurrentLv", {-340.0f, 200.0f}, {140.0f, 100.0f}, "1");
  screen.txtNextLv = &Label(t, "txtNextLv", {340.0f, 200.0f}, {140.0f, 100.0f}, "2");
  Picture(Box(t, "ProgressBack", {0.0f, 200.0f}, {540.0f, 61.0f}), {0.25f, 0.27f, 0.35f, 1.0f});
  engine::GameObject& bar = Box(t, "imgProgressLv", {-270.0f, 200.0f}, {0.0f, 61.0f});
  // The pivot sits on the bar's left end, at the left edge of the 540 wide back (-270), so a
  // growing width extends it to the right: 270 reaches the middle and 540 fills it.
  engine::RectTransform::Of(bar).SetPivot({0.0f, 0.5f});
  screen.imgProgressLv = &Picture(bar, {0.3f, 0.8f, 1.0f, 1.0f});
  Icon(Box(t, "Gem", {-130.0f, 40.0f}, {100.0f, 100.0f}), IconPictures::kGem);
  screen.txtGemWin = &Label(t, "txtGemWin", {60.0f, 40.0f}, {260.0f, 120.0f}, "100", 96.0f);
  MakeButton(t, "btnCollect", {0.0f, -190.0f}, "COLLECT", kCollectColour,
             Call(ref, &UIGameCandyController::OnBtnCollectClick));
  AddVideoSign(MakeButton(t, "btnCollectx2", {0.0f, -370.0f}, "X2", kVideoColour,
                          Call(ref, &UIGameCandyController::OnBtnCollectx2Click)));
  panel.SetActive(false);
  screen.goGameWin = &panel;
}

void BuildLosePanel(engine::Transform& canvas, UIGameCandyController& screen, const Screen& ref) {
  engine::GameObject& panel = EndPanel(canvas, "goGameOver");
  engine::Transform& t = panel.transform();
  LocalizeLabel(Label(t, "txtTitle", {0.0f, 300.0f}, {900.0f, 160.0f}, "CANDY CRACKED", 120.0f), "CANDY CRACKED");
  AddVideoSign(MakeButton(t, "btnRetry", {0.0f, -100.0f}, "TRY AGAIN", kVideoColour,
                          Call(ref, &UIGameCandyController::OnBtnGORetryClick)));
  // 180 units below the retry button; both are 150 high, so a gap of 30 remains, as between the
  // win panel's buttons.
  MakeButton(t, "btnHome", {0.0f, -280.0f}, "HOME", kHomeColour, Call(ref, &UIGameCandyController::OnBtnHomeClick));
  panel.SetActive(false);
  screen.goGameOver = &panel;
}

}  // namespace

void BuildCandyScene(engine::Engine& engine) {
  BuildWorld(engine);
  engine::Canvas& canvas = engine::Canvas::Create(engine, "CanvasCandy");
  engine::GameObject& holder = engine.CreateGameObject("UIGameCandyController");
  // The controller has to exist before the interface, since the builders write into its fields and
  // bind the buttons to it.
  auto& screen = holder.AddComponent<UIGameCandyController>();
  holder.AddComponent<UIGamePlayController>();
  screen.ListCandy = CandyTemplates::Register(engine);
  const Screen ref = &screen;
  engine::Transform& root = canvas.transform();
  IconPictures::Register(engine);
  // Created before the builders run, because they add their wide-screen places to it.
  auto& layout = holder.AddComponent<LandscapeLayout>();
  layout.canvas = &canvas;
  BuildPlayArea(root, screen, ref, layout);
  BuildWinPanel(root, screen, ref);
  BuildLosePanel(root, screen, ref);
  GameSounds::Register(engine);
  screen.CarveSound = &GameSounds::AddSource(holder, GameSounds::kCarve, true);
  screen.WarningSound = &GameSounds::AddSource(holder, GameSounds::kCandyWarning);
  screen.CrackSound = &GameSounds::AddSource(holder, GameSounds::kCrack);
  screen.WinSound = &GameSounds::AddSource(holder, GameSounds::kWin);
  // Called after all three builders, so the Play, Collect, X2, retry and Home buttons are already
  // under the root.
  GameSounds::ClickButtonsUnder(root);
}
