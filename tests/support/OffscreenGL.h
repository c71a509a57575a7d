#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

/// Points SDL at its off-screen video driver (no X server needed) and the silent sound device,
/// and keeps Mesa from writing its shader cache under $HOME.
inline void UseOffscreenGL() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's own GL thread keeps a few allocations of its own that the leak check cannot be told
  // about (the pause below covers only the test's thread); the game's calls are the same either way.
  setenv(engine::Window::kDriverThreadSetting, "false", 1);
#endif
}

/// Pauses leak checking for this thread's allocations while it lives: Mesa keeps a few
/// allocations made while a context is created until the process ends.
struct MesaLeakPause {
#if defined(__SANITIZE_ADDRESS__)
  MesaLeakPause() { __lsan_disable(); }
  ~MesaLeakPause() { __lsan_enable(); }
#endif
};

/// Opens a hidden off-screen window of this size with its GL context current, for tests that call
/// GL themselves; nullptr, with the reason in `error`, when there is no GL here. Hold a
/// MesaLeakPause from before the call until the window is gone.
inline std::unique_ptr<engine::Window> OpenHiddenWindow(int width, int height, std::string& error) {
  UseOffscreenGL();
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  return engine::Window::Open(options, error);
}

}  // namespace testing_support
