/*
 * Translates SDL events into calls on Input and Engine. Poll empties SDL's queue through
 * Translate, which deals with application and window events first and passes mouse, key and finger
 * events on only when there is an Input. Mouse and finger events both end as touches with small
 * ids: fingers_ maps SDL's ids to them, and mouseTouching_ records that the left button is holding
 * id 0. Positions are flipped to a bottom-left origin using Input's screen size, so that size must
 * be current when they are translated.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr int kMouseFinger = 0;

// SDL numbers buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Extra buttons only shift down by one: SDL's 4 becomes 3, clear of the 0 to 2 used above.
      return button - 1;
  }
}
}  // namespace

void SdlEventPump::Run(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::PlatformEvents) Poll(engine);
}

void SdlEventPump::Poll(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, engine);
}

std::string SdlEventPump::KeyName(int32_t keycode) {
  if (keycode == SDLK_AC_BACK) return "escape";  // the phone's back key does what escape does
  // Held in a std::string because SDL owns the returned text and may reuse it on a later call.
  std::string name = SDL_GetKeyName(keycode);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

void SdlEventPump::Translate(const SDL_Event& event, Engine& engine) {
  // This may be null. Events in the first switch still work then, and TranslateWindow makes its
  // own check; the rest stop at the test between the switches.
  Input* input = engine.GetSystem<Input>();
  switch (event.type) {
    case SDL_QUIT:
      engine.Quit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(engine, true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, false);
      return;
    case SDL_WINDOWEVENT:
      TranslateWindow(event, engine, input);
      return;
    default:
      break;
  }
  if (!input) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return;  // a held key stays held; repeats are not new presses
      const std::string name = KeyName(event.key.keysym.sym);
      if (!name.empty()) input->QueueKey(name, event.type == SDL_KEYDOWN);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      TranslateMouse(event, *input);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event, *input);
      return;
    default:
      return;
  }
}

glm::vec2 SdlEventPump::FromWindow(float x, float y, const Input& input) const {
  // Scaling comes before the flip because the screen height is in pixels. At scale 2 on a screen
  // 1200 high, window point (50, 100) becomes (100, 1000).
  return {x * pixelScale_, input.screenSize().y - y * pixelScale_};
}

void SdlEventPump::TranslateMouse(const SDL_Event& event, Input& input) {
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger
    const glm::vec2 position =
        FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), input);
    input.QueueMousePosition(position);
    if (mouseTouching_) input.QueueTouch(kMouseFinger, position, TouchPhase::Moved);
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  const glm::vec2 position =
      FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), input);
  input.QueueMousePosition(position);
  input.QueueMouseButton(MouseButton(event.button.button), down);
  // Only a change of the left button makes a touch. A release whose press was never seen finds
  // mouseTouching_ already false and returns, so no Ended is sent without a Began.
  if (event.button.button != SDL_BUTTON_LEFT || down == mouseTouching_) return;
  mouseTouching_ = down;
  input.QueueTouch(kMouseFinger, position, down ? TouchPhase::Began : TouchPhase::Ended);
}

// Returns the lowest id not in use: with fingers on 0 and 2 the answer is 1. While the left button
// is down 0 is passed over, even though the mouse has no entry in fingers_.
int SdlEventPump::FreeFingerId() const {
  for (int id = 0;; ++id) {
    if (id == kMouseFinger && mouseTouching_) continue;
    const bool used =
        std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
    if (!used) return id;
  }
}

void SdlEventPump::TranslateFinger(const SDL_Event& event, Input& input) {
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
  const glm::vec2 screen = input.screenSize();
  // SDL gives finger positions as fractions of the window from the top left, so pixelScale_ plays
  // no part. On a 1080 by 1920 screen, (0.25, 0.25) becomes (270, 1440).
  const glm::vec2 position{event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y};
  const int64_t sdlId = event.tfinger.fingerId;
  auto it = fingers_.find(sdlId);
  if (event.type == SDL_FINGERDOWN) {
    if (it != fingers_.end()) return;  // already down: SDL never sends this twice
    const int id = FreeFingerId();
    fingers_[sdlId] = id;
    input.QueueTouch(id, position, TouchPhase::Began);
    return;
  }
  if (it == fingers_.end()) return;  // a finger that went down before we listened
  // Copied out first, because erasing the entry below invalidates the iterator.
  const int id = it->second;
  if (event.type == SDL_FINGERUP) {
    fingers_.erase(it);
    input.QueueTouch(id, position, TouchPhase::Ended);
  } else {
    input.QueueTouch(id, position, TouchPhase::Moved);
  }
}

void SdlEventPump::TranslateWindow(const SDL_Event& event, Engine& engine, Input* input) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL reports the size in window coordinates, so 800 by 600 at scale 2 is stored as 1600 by
      // 1200. FromWindow and TranslateFinger read this size back from Input.
      if (input)
        input->SetScreenSize(
            glm::vec2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)) *
            pixelScale_);
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(engine, true);
      return;
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(engine, false);
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.QueueApplicationFocus(true);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.QueueApplicationFocus(false);
      return;
    default:
      return;
  }
}

// Only changes reach the engine. paused_ starts false, so a restore with no pause before it is
// silent, and after a double pause the first resume event ends it.
void SdlEventPump::SetPaused(Engine& engine, bool paused) {
  // Minimising on a phone also sends "entering background": the game hears one pause, not two.
  if (paused == paused_) return;
  paused_ = paused;
  engine.QueueApplicationPause(paused);
}

}  // namespace engine
