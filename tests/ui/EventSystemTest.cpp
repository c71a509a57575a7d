/*
 * Feeds queued touches and mouse moves through the event system and checks which UI objects get
 * which events, and in what order. Each test puts buttons or recorders on a canvas, queues input
 * and runs frames, since input takes effect when a frame is run. Buttons add to a click counter,
 * while recorders append a line to a shared log whose order is part of what is tested. Positions
 * are in screen pixels; they equal canvas units until a test changes the screen size.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace engine {
namespace {

using ui_testing::UIFixture;

// Writes every pointer event it gets as "<object>.<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  // The handlers note the event first, so the log keeps the order in which the event system called
  // them, across all the recorders that share it.
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnBeginDrag(PointerEventData& e) override {
    Note("BeginDrag");
    pressPosition = e.pressPosition;
  }
  void OnDrag(PointerEventData& e) override {
    Note("Drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  // pressPosition is taken when a drag begins, lastDelta is overwritten by each drag event, so it
  // ends up with the movement of the last one.
  glm::vec2 pressPosition{0.0f}, lastDelta{0.0f};

private:
  void Note(const char* what) { log_.push_back(gameObject().name() + "." + what); }
  // Owned by the fixture; it has to outlive this component.
  std::vector<std::string>& log_;
};

// A handler that only takes presses, and throws.
class ThrowingDown : public Behaviour, public IPointerDownHandler {
public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

// Outlives the engine, which disables the components that write here when it shuts down.
struct Trace {
  std::vector<std::string> events;
  int clicks = 0, otherClicks = 0;
};

// Trace stays the first base, so that it is destroyed after the fixture that holds the engine.
class EventSystemTest : public Trace, public UIFixture {
protected:
  // The listener keeps the counter's address, so it must point to something that outlives the
  // button, such as a field of Trace.
  Button& MakeButton(Transform& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     int* counter) {
    auto& rt = MakeBox(parent, name, centre, size);
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    b.onClick.AddListener([counter] { ++*counter; });
    return b;
  }
  Recorder& MakeRecorder(Transform& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto& rt = MakeBox(parent, name, centre, size);
    // The image gives the box something for a pointer to hit.
    rt.gameObject().AddComponent<Image>();
    return rt.gameObject().AddComponent<Recorder>(events);
  }
  // Runs a frame for each phase, so that every step of a gesture is handled by itself. Queueing
  // two phases before one frame is a case of its own, tested below.
  void Touch(glm::vec2 at, TouchPhase phase, int finger = 0) {
    input.QueueTouch(finger, at, phase);
    RunFrames(1);
  }

  Canvas& canvas = MakeCanvas();
};

TEST_F(EventSystemTest, ATapOrAMouseClickOnAButtonClicksItOnce) {
  MakeButton(canvas.transform(), "play", {540, 960}, {300, 120}, &clicks);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  // Off centre but still on the button, which spans 390 to 690 by 900 to 1020.
  Click({600, 1000});
  EXPECT_EQ(clicks, 2);
  // Idle frames must not repeat the click.
  RunFrames(5);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TouchesAreReadInScreenPixelsOnAnySizeOfScreen) {
  MakeButton(canvas.transform(), "play", {540, 960}, {300, 120}, &clicks);
  input.SetScreenSize({540, 960});
  // At scale 0.5 this pixel is the canvas's far corner, (1080, 1920), well away from the button.
  Tap({540, 960});  // the canvas centre is at (270, 480) now
  EXPECT_EQ(clicks, 0);
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableOrDisabledDoesNotClick) {
  Button& b = MakeButton(canvas.transform(), "buy", {540, 960}, {300, 120}, &clicks);
  // Tries three ways to switch the button off in turn: not interactable, component disabled,
  // object inactive. The tap between the last two shows that switching it on again restores the
  // click.
  b.SetInteractable(false);
  Tap({540, 960});
  Click({540, 960});
  EXPECT_EQ(clicks, 0);
  b.SetInteractable(true);
  b.SetEnabled(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  b.SetEnabled(true);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  b.gameObject().SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheTopMostElementTakesTheEvent) {
  MakeButton(canvas.transform(), "below", {540, 960}, {300, 300}, &otherClicks);
  Button& above = MakeButton(canvas.transform(), "above", {540, 960}, {100, 100}, &clicks);
  Tap({540, 960});  // over both: the later sibling is on top
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);
  // The upper button reaches only to x = 590, the lower one to 690.
  Tap({660, 960});  // only over the one below
  EXPECT_EQ(otherClicks, 1);

  // A graphic that is no raycast target lets the pointer through to what lies beneath, although it
  // is still drawn on top.
  above.GetComponent<Image>()->raycastTarget = false;
  Tap({540, 960});
  EXPECT_EQ(otherClicks, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHigherCanvasIsOnTopWhateverItsCreationOrder) {
  Canvas& popup = MakeCanvas("popup", 10);
  Canvas& later = MakeCanvas("later", 0);
  MakeButton(popup.transform(), "close", {540, 960}, {200, 200}, &clicks);
  MakeButton(later.transform(), "under", {540, 960}, {200, 200}, &otherClicks);
  // A third box at the same spot, on the fixture's own canvas; its empty log shows that the event
  // doesn't reach the canvases below.
  MakeRecorder(canvas.transform(), "hud", {540, 960}, {200, 200});
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatHandlesThem) {
  Button& b = MakeButton(canvas.transform(), "button", {540, 960}, {300, 120}, &clicks);
  // The label covers the whole button and is drawn over it, so the tap hits the label. It handles
  // no clicks, and the event climbs to its parent.
  auto& labelRect = MakeRect(b.transform(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  labelRect.gameObject().AddComponent<Text>().text = "Play";
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOnThePressedObject) {
  MakeRecorder(canvas.transform(), "a", {300, 960}, {200, 200});
  MakeRecorder(canvas.transform(), "b", {800, 960}, {200, 200});
  events.clear();
  Touch({300, 960}, TouchPhase::Began);
  Touch({800, 960}, TouchPhase::Moved);
  Touch({800, 960}, TouchPhase::Ended);
  // Each frame the pointer first enters and leaves, then drags.
  const std::vector<std::string> expected = {"a.Enter", "a.Down", "a.Exit",    "b.Enter", "a.BeginDrag",
                                             "a.Drag",  "a.Up",   "a.EndDrag", "b.Exit"};
  EXPECT_EQ(events, expected);
}

TEST_F(EventSystemTest, ADragRunsEnterDownDragExitUpEndDragInOrder) {
  // Spans 340 to 740 in x, so the finger leaves it with the move to 900.
  Recorder& r = MakeRecorder(canvas.transform(), "zone", {540, 960}, {400, 400});
  Touch({540, 960}, TouchPhase::Began);
  // Only 5 pixels from the press, so no drag event comes of it; the next move is 20 pixels away
  // and starts the drag.
  Touch({545, 960}, TouchPhase::Moved);  // under the drag threshold
  Touch({560, 960}, TouchPhase::Moved);
  Touch({900, 960}, TouchPhase::Moved);  // out of the zone
  Touch({900, 960}, TouchPhase::Ended);
  const std::vector<std::string> expected = {"zone.Enter", "zone.Down", "zone.BeginDrag", "zone.Drag",
                                             "zone.Exit",  "zone.Drag", "zone.Up",        "zone.EndDrag"};
  EXPECT_EQ(events, expected);
  // The place of the press itself, not the point where the threshold was crossed.
  EXPECT_EQ(r.pressPosition, glm::vec2(540, 960));
  // The last move went from 560 to 900; the release at the same place brings no further drag
  // event.
  EXPECT_EQ(r.lastDelta, glm::vec2(340, 0));
}

TEST_F(EventSystemTest, ATapWithoutMovementDoesNotDrag) {
  MakeRecorder(canvas.transform(), "zone", {540, 960}, {400, 400});
  Tap({540, 960});
  // The click follows the release, and the exit comes last, once the finger is gone.
  const std::vector<std::string> expected = {"zone.Enter", "zone.Down", "zone.Up", "zone.Click", "zone.Exit"};
  EXPECT_EQ(events, expected);
}

TEST_F(EventSystemTest, AFingerThatLandsAndLiftsInOneFrameStillClicks) {
  MakeButton(canvas.transform(), "play", {540, 960}, {300, 120}, &clicks);
  // Both phases wait in the queue for the same frame. Looking only at the finger's final state
  // would miss the press.
  input.QueueTouch(0, {540, 960}, TouchPhase::Began);
  input.QueueTouch(0, {540, 960}, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ACancelledTouchReleasesWithoutAClick) {
  MakeRecorder(canvas.transform(), "zone", {540, 960}, {400, 400});
  Touch({540, 960}, TouchPhase::Began);
  Touch({540, 960}, TouchPhase::Canceled);
  // A press is still matched by its Up, so a handler can let go of its pressed state, but no Click
  // follows.
  const std::vector<std::string> expected = {"zone.Enter", "zone.Down", "zone.Up", "zone.Exit"};
  EXPECT_EQ(events, expected);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
  MakeButton(canvas.transform(), "left", {300, 960}, {200, 200}, &clicks);
  MakeButton(canvas.transform(), "right", {800, 960}, {200, 200}, &otherClicks);
  input.QueueTouch(0, {300, 960}, TouchPhase::Began);
  input.QueueTouch(1, {800, 960}, TouchPhase::Began);
  RunFrames(1);
  // The second finger lifts first. Each finger keeps its own pressed object, so this clicks the
  // right button and leaves the left one held.
  input.QueueTouch(1, {800, 960}, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks, 0);
  input.QueueTouch(0, {300, 960}, TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheMouseHoversWithoutPressing) {
  MakeRecorder(canvas.transform(), "corner", {50, 50}, {100, 100});  // covers the mouse's start
  RunFrames(2);
  EXPECT_TRUE(events.empty());  // no mouse seen yet: a touch screen has none
  input.QueueMousePosition({60, 60});
  RunFrames(1);
  // Outside the corner box, which ends at 100, so the hover ends without a Down or Up.
  input.QueueMousePosition({500, 500});
  RunFrames(1);
  const std::vector<std::string> expected = {"corner.Enter", "corner.Exit"};
  EXPECT_EQ(events, expected);
}

TEST_F(EventSystemTest, ARotatedElementIsHitWhereItIsDrawn) {
  auto& rt = MakeBox(canvas.transform(), "diamond", {540, 960}, {200, 200});
  rt.gameObject().AddComponent<Image>();
  Button& b = rt.gameObject().AddComponent<Button>();
  b.onClick.AddListener([this] { ++clicks; });
  rt.transform().SetLocalEulerAngles({0, 0, 45});
  // Turned by 45 degrees, the square holds the points where |dx| + |dy| is at most 100 * sqrt(2),
  // about 141. Here the sum is 180, though either offset alone is below the unturned half width of
  // 100.
  Tap({540 + 90, 960 + 90});  // inside the square's bounds, outside the turned square
  EXPECT_EQ(clicks, 0);
  // 130 is past 100 but below 141.
  Tap({540 + 130, 960});  // past the unturned edge, inside the turned corner
  EXPECT_EQ(clicks, 1);
  rt.transform().SetLocalEulerAngles({0, 0, 0});
  rt.transform().SetLocalScale({2, 2, 1});
  // At twice the size the half width is 200, so 180 is inside.
  Tap({540 + 180, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TellsWhetherAPointerIsOverTheUI) {
  MakeRecorder(canvas.transform(), "panel", {540, 960}, {200, 200});
  Touch({540, 960}, TouchPhase::Began);
  EXPECT_TRUE(events.size() > 0);
  // Without an argument it answers for the pointers as a whole, with one for that finger; finger 1
  // never touched the screen.
  EXPECT_TRUE(eventSystem.IsPointerOverUI());
  EXPECT_TRUE(eventSystem.IsPointerOverUI(0));
  EXPECT_FALSE(eventSystem.IsPointerOverUI(1));
  Touch({100, 100}, TouchPhase::Moved);
  EXPECT_FALSE(eventSystem.IsPointerOverUI());
  Touch({540, 960}, TouchPhase::Moved);
  Touch({540, 960}, TouchPhase::Ended);
  EXPECT_TRUE(eventSystem.IsPointerOverUI(0));  // the frame it lifted
  // In the frame after the release the finger no longer counts as a pointer.
  RunFrames(1);
  EXPECT_FALSE(eventSystem.IsPointerOverUI(0));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture log(engine.Logger());
  Recorder& r = MakeRecorder(canvas.transform(), "zone", {540, 960}, {200, 200});
  // Sits on the same object as the recorder, so both handle the one press. The click that still
  // arrives shows that the exception broke off neither the frame nor the press.
  r.gameObject().AddComponent<ThrowingDown>();
  Tap({540, 960});
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_NE(std::find(events.begin(), events.end(), "zone.Click"), events.end());
}

TEST_F(EventSystemTest, AFingerHeldThroughASceneLoadPressesNothingInTheNextScene) {
  // The builder runs when the scene is loaded and puts a button right under the finger that is
  // still held.
  engine.RegisterScene(1, "next", [this](Engine&) {
    Canvas& c = Canvas::Create(engine, "Canvas");
    MakeButton(c.transform(), "play", {540, 960}, {300, 300}, &clicks);
  });
  Touch({540, 960}, TouchPhase::Began);
  engine.LoadScene(1);
  RunFrames(1);
  // The press was made in the old scene, so this release completes no click on the new button.
  Touch({540, 960}, TouchPhase::Ended);
  EXPECT_EQ(clicks, 0);
  // A fresh press and release works, so the old finger leaves nothing blocked.
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
