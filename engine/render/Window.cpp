/*
 * Opens an SDL window with a GL context and owns both until destruction. Open starts SDL's video
 * part, turns down a driver that shows nothing unless it was asked for, then tries each context
 * kind with a fresh window until one gives a sufficient version. The other methods work on that
 * window, and the destructor also cleans up after an Open that fails partway.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
struct ContextKind {
  int profile;
  int major, minor;
  bool gles;
};
// Tried in this order, so ES is used only when the desktop core context cannot be had.
constexpr ContextKind kKinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                  {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};

void SetAttributes(const ContextKind& kind) {
  // Clears what an earlier attempt set. The attributes must be in place before the window is
  // created, as SDL chooses its pixel format from them.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The context must really offer what we asked for: epoxy reports 33 for GL 3.3, 30 for ES 3.0.
bool VersionEnough(bool gles) {
  // Epoxy asks the current context, so this may only run after SDL_GL_CreateContext has succeeded.
  return epoxy_gl_version() >= (gles ? 30 : 33) && epoxy_is_desktop_gl() == !gles;
}
}  // namespace

bool Window::IsUnseenFallback(const char* currentDriver, const char* askedDriver) {
  if (!currentDriver) return false;
  const std::string current(currentDriver);
  if (current != "offscreen" && current != "dummy") return false;
  // The variable may name several drivers to try, separated by commas.
  const std::string asked = askedDriver ? askedDriver : "";
  size_t start = 0;
  while (start <= asked.size()) {
    // A find without a match gives npos, clamped here to the text's length, so the last name is
    // compared too and the loop then ends. For "x11,dummy" the names span 0 to 3 and 4 to 9, then
    // start becomes 10, past the length of 9.
    const size_t end = std::min(asked.find(',', start), asked.size());
    if (SDL_strcasecmp(asked.substr(start, end - start).c_str(), currentDriver) == 0) return false;
    start = end + 1;
  }
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  if (IsUnseenFallback(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    error = std::string("only SDL's \"") + SDL_GetCurrentVideoDriver() + "\" video driver is available";
    // No Window exists yet whose destructor would do this, so the video part is shut by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Read by the driver when it makes the context; not overwritten when already set.
  if (options.driverThread) setenv(kDriverThreadSetting, "true", 0);
  std::unique_ptr<Window> window(new Window());  // private constructor: make_unique cannot reach it
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  error.clear();
  for (const auto& kind : kKinds) {
    SetAttributes(kind);
    // Each kind gets its own window, because the GL attributes act when a window is created.
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window->window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return nullptr;  // the destructor shuts the video part again
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ && VersionEnough(kind.gles)) {
      window->gles_ = kind.gles;
      // SDL returns 0 when it accepts the interval. If vsync is not wanted or is refused, the
      // interval is set to 0 explicitly rather than left at the driver's default.
      window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
      if (!window->vsync_) SDL_GL_SetSwapInterval(0);
      return window;
    }
    // Reasons add up across the attempts, joined by "; ". SDL's own text is added only when no
    // context was made; one of too low a version leaves no SDL error to quote.
    error += std::string(error.empty() ? "" : "; ") +
             (kind.gles ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 context") +
             (window->context_ ? "" : std::string(" (") + SDL_GetError() + ")");
    if (window->context_) SDL_GL_DeleteContext(window->context_);
    // Cleared along with window_ below, so the destructor does not free them again when every kind
    // has failed.
    window->context_ = nullptr;
    SDL_DestroyWindow(window->window_);
    window->window_ = nullptr;
  }
  return nullptr;
}

// The context goes before its window and the video part last. Either pointer may be null after a
// failed Open, but the video part was always started by then.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

std::string Window::Description() const {
  // Needs the context to be current; a null answer from GL is shown as "?".
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // An ES driver's version text already starts with "OpenGL ES".
  return std::string(gles_ ? "" : "OpenGL ") + (version ? version : "?") + ", " + (renderer ? renderer : "?");
}

}  // namespace engine
