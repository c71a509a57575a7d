#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"

union SDL_Event;

namespace engine {

class Engine;
class Input;

/// Reads the window's SDL events and hands them to the engine:
///  - mouse buttons and motion -> Input's mouse, and the left button also as finger 0, so touch
///    code can be played with a mouse (SDL's own mouse copies of touches are skipped);
///  - fingers -> touches in window pixels, with ids reused from the lowest free one;
///  - keys -> lower-case key names ("w", "up", "space", "escape"; Android's back key is "escape");
///  - window resizes -> Input::SetScreenSize;
///  - going to the background or being minimised, and coming back -> QueueApplicationPause;
///  - focus gained or lost -> QueueApplicationFocus;
///  - SDL_QUIT -> Engine::Quit.
/// Positions are window pixels with the origin at the bottom left, like Input's.
///
/// As a system it reads the events at the platform-events phase. Input applies its queue at the
/// same phase, so add this system BEFORE Input, or the events wait one frame. A run loop that adds
/// Input first (the game's) instead keeps the pump to itself and calls Poll just before each
/// Engine::Frame.
class SdlEventPump final : public EngineSystem {
public:
  void Run(FramePhase phase, Engine& engine) override;

  /// Reads and translates every event waiting in SDL's queue.
  void Poll(Engine& engine);
  /// Translates one event (Input is found among the engine's systems; without it only the
  /// application events are passed on).
  void Translate(const SDL_Event& event, Engine& engine);
  /// Window pixels per SDL window coordinate (above 1 on high-density screens).
  void SetPixelScale(float scale) { pixelScale_ = scale > 0.0f ? scale : 1.0f; }

  /// The engine's name for an SDL key code; empty for a key with no name.
  static std::string KeyName(int32_t keycode);

private:
  void TranslateMouse(const SDL_Event& event, Input& input);
  void TranslateFinger(const SDL_Event& event, Input& input);
  void TranslateWindow(const SDL_Event& event, Engine& engine, Input* input);
  void SetPaused(Engine& engine, bool paused);
  glm::vec2 FromWindow(float x, float y, const Input& input) const;
  int FreeFingerId() const;

  float pixelScale_ = 1.0f;
  bool mouseTouching_ = false;      // the left button is down and stands in for finger 0
  std::map<int64_t, int> fingers_;  // SDL finger id -> our finger id
  bool paused_ = false;             // last pause state passed to the engine
};

}  // namespace engine
