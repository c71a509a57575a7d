#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

/// How the game window opens.
struct WindowOptions {
  std::string title = "Freezeline";
  int width = 540;   ///< window width in screen points (portrait by default)
  int height = 960;  ///< window height in screen points
  bool resizable = true;
  bool hidden = false;  ///< open without showing it (tests)
  bool vsync = true;    ///< wait for the display between frames when the driver allows it
  /// Let a driver that can run GL calls on a thread of its own do so (Mesa's glthread), so the
  /// game's thread only queues them. Whatever the player's environment asks of the driver wins.
  bool driverThread = true;
};

/// The game window with its OpenGL context: an OpenGL 3.3 core context where the driver has one,
/// else an OpenGL ES 3.0 context (the shaders are written for both). GL functions are reached
/// through libepoxy. Opening initialises SDL's video part, closing shuts it again.
class Window {
public:
  /// The environment variable by which Mesa's driver is asked to run GL on a thread of its own.
  static constexpr const char* kDriverThreadSetting = "mesa_glthread";
  /// Opens a window and makes its context current; nullptr (with the reason in `error`) when
  /// there is no display or no usable GL context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  /// Whether SDL's video driver shows nothing to anybody (its off-screen or dummy driver) while
  /// nobody asked for it by name (SDL_VIDEODRIVER): SDL falls back to one when there is no
  /// display, and a game nobody can see must say so instead of playing on unseen.
  static bool IsUnseenFallback(const char* currentDriver, const char* askedDriver);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size in screen points (what SDL's mouse coordinates use).
  glm::ivec2 size() const;
  /// Size of the drawing surface in pixels (larger than size() on high-density screens).
  glm::ivec2 DrawableSize() const;
  /// Resizes the window, in screen points.
  void SetSize(int width, int height);
  /// Shows the frame just drawn.
  void SwapBuffers();
  /// Whether the context is OpenGL ES (shaders need the ES header).
  bool IsGles() const { return gles_; }
  /// Whether the driver accepted waiting for the display between frames.
  bool HasVsync() const { return vsync_; }
  /// "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe" and the like, for the log.
  std::string Description() const;
  SDL_Window* handle() const { return window_; }

private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool vsync_ = false;
};

}  // namespace engine
