/*
 * Feeds hand-made SDL events to SdlEventPump and checks what Input and the engine make of them,
 * with no window or real device. The small builders fill in just the SDL fields a test needs. Feed
 * translates a batch of events and then runs one frame, after which the tests read buttons,
 * touches, keys and screen size. State carries over from one Feed to the next, so the order of
 * calls within a test matters.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// What the game heard of pause and focus; lives outside the engine it listens to.
struct AppTrace {
  std::vector<std::string> lines;
};

class AppListener : public MonoBehaviour {
public:
  AppTrace* trace = nullptr;
  void OnApplicationPause(bool paused) override { trace->lines.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { trace->lines.push_back(focused ? "focus" : "blur"); }
};

// The which field tells a real mouse from the copies SDL makes of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1 with y downwards, unlike the
// mouse events, which use window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

class WindowEventPumpTest : public testing_support::EngineFixture {
protected:
  void SetUp() override { input.SetScreenSize({540, 960}); }
  // Translates events, then runs the frame that applies them.
  void Feed(std::initializer_list<SDL_Event> events) {
    // The whole batch goes in before the frame runs, so its events are seen together in a single
    // frame.
    for (const auto& e : events) pump.Translate(e, engine);
    RunFrames(1);
  }
  // Member initialisers run after the base fixture is built, so the engine exists by now, and
  // before SetUp, which already uses this reference.
  Input& input = engine.AddSystem<Input>();
  SdlEventPump pump;
};

TEST_F(WindowEventPumpTest, LeftMouseButtonIsAlsoFingerZero) {
  Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)});
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // SDL counts y from the top, Input from the bottom: 960 - 20 = 940.
  EXPECT_EQ(input.mousePosition(), glm::vec2(10, 940)) << "origin at the bottom left";
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 940));

  Feed({MouseMotion(30, 50)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The y change is negative because the pointer went down the screen: from (10, 940) to (30,
  // 910).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, -30));
  EXPECT_TRUE(input.GetMouseButton(0));

  Feed({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 50)});
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch was listed for one frame only and is gone in this one.
  Feed({MouseMotion(40, 60), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 60)});
  EXPECT_EQ(input.touchCount(), 0) << "moving or right-clicking is no touch";
  EXPECT_TRUE(input.GetMouseButtonDown(1));
}

TEST_F(WindowEventPumpTest, FingersBecomeTouchesInPixelsWithReusedIds) {
  Feed({Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 901, 0.1f, 0.9f)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // 0.5 x 540 = 270 across, and (1 - 0.25) x 960 = 720 up.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270, 720));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);

  Feed({Finger(SDL_FINGERUP, 900, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 901, 0.2f, 0.9f)});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  Feed({Finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f)});
  ASSERT_EQ(input.touchCount(), 2);
  // The place in the list is not the finger id: finger 901 keeps id 1 but has moved up to place 0,
  // and the new finger comes after it with id 0.
  EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "the freed id 0 is used again";
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  // SDL's mouse copies of fingers and finger copies of the mouse are not counted twice, and a
  // finger we never saw land is ignored.
  Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 903, 0.3f, 0.3f, SDL_MOUSE_TOUCHID),
        Finger(SDL_FINGERMOTION, 77, 0.3f, 0.3f)});
  // The two are fingers 901 and 902, still down from before.
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(WindowEventPumpTest, KeysArriveByLowerCaseName) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  // SDLK_AC_BACK is the Back button on Android and shares the name escape with the Escape key.
  const Case cases[] = {{SDLK_w, "w"},           {SDLK_UP, "up"},          {SDLK_SPACE, "space"},
                        {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_LSHIFT, "left shift"}};
  for (const auto& c : cases) {
    Feed({Key(SDL_KEYDOWN, c.key)});
    EXPECT_TRUE(input.GetKeyDown(c.name)) << c.name;
    // A held key sends further key-down events with repeat set; the key must stay down without
    // counting as pressed anew.
    Feed({Key(SDL_KEYDOWN, c.key, 1)});
    EXPECT_TRUE(input.GetKey(c.name)) << c.name;
    EXPECT_FALSE(input.GetKeyDown(c.name)) << "a repeat is no new press: " << c.name;
    // The release also clears the way for the next row, since both escape rows need a fresh press
    // of the same name.
    Feed({Key(SDL_KEYUP, c.key)});
    EXPECT_TRUE(input.GetKeyUp(c.name)) << c.name;
  }
}

TEST_F(WindowEventPumpTest, WindowEventsReachTheEngine) {
  AppTrace trace;
  engine.CreateGameObject("Listener").AddComponent<AppListener>().trace = &trace;
  Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800)});
  EXPECT_EQ(input.screenSize(), glm::vec2(600, 800));

  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  // Going to the background and being minimised both mean a pause, yet only one is reported; the
  // return below likewise gives one resume.
  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), background, WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
  Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED), foreground, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

  EXPECT_FALSE(engine.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Translated without running a frame: the quit request must be set by the pump itself.
  pump.Translate(quit, engine);
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(WindowEventPumpTest, MousePositionsScaleOnDenseScreens) {
  input.SetScreenSize({1080, 1920});
  pump.SetPixelScale(2.0f);
  Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)});
  // Scaled first and then flipped: 100 x 2 = 200, and 1920 - 200 = 1720.
  EXPECT_EQ(input.mousePosition(), glm::vec2(200, 1720));
  // The new window size is scaled as well, so Input keeps working in pixels.
  Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 900)});
  EXPECT_EQ(input.screenSize(), glm::vec2(1000, 1800));
}

}  // namespace
}  // namespace engine
