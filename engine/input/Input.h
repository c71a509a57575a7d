#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

/// Phase of one finger on the screen during a frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in screen pixels (origin bottom left).
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

/// Keyboard, mouse and touch state as the game reads it during a frame. A back-end (the window,
/// a test, a script) queues raw events; at the start of each frame they are applied, so "down"
/// and "up" hold for exactly one frame. With no back-end nothing is ever pressed.
class Input final : public EngineSystem {
public:
  void Run(FramePhase phase, Engine& engine) override;

  /// Held this frame / went down this frame / went up this frame. Keys are lower-case names
  /// ("w", "up", "space").
  bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
  bool GetKeyDown(const std::string& key) const { return down_.count(key) > 0; }
  bool GetKeyUp(const std::string& key) const { return up_.count(key) > 0; }
  /// Mouse button 0 (left), 1 (right), 2 (middle).
  bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
  glm::vec2 mousePosition() const { return mousePosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  /// Screen size in pixels, for back-ends and for code that converts to the canvas.
  glm::vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

  /// Back-end side: queue a key or mouse button change for the next frame.
  void QueueKey(const std::string& key, bool pressed);
  void QueueMouseButton(int button, bool pressed) { QueueKey(MouseKey(button), pressed); }
  void QueueMousePosition(glm::vec2 position) { pendingMouse_ = position; hasPendingMouse_ = true; }
  /// Back-end side: queue a finger going down, moving or lifting.
  void QueueTouch(int fingerId, glm::vec2 position, TouchPhase phase);

private:
  static std::string MouseKey(int button) { return "mouse" + std::to_string(button); }
  void ApplyQueued();

  struct KeyEvent {
    std::string key;
    bool pressed;
  };
  struct TouchEvent {
    int fingerId;
    glm::vec2 position;
    TouchPhase phase;
  };
  std::set<std::string> held_, down_, up_;
  std::vector<KeyEvent> pendingKeys_;
  std::vector<TouchEvent> pendingTouches_;
  std::vector<Touch> touches_;
  glm::vec2 mousePosition_{0.0f}, pendingMouse_{0.0f};
  bool hasPendingMouse_ = false;
  glm::vec2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace engine
