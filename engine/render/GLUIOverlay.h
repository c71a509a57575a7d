#pragma once

#include <memory>

namespace engine {

class GLRenderer;
class GLUIRenderer;
class Log;

/// Draws the user interface as a GL renderer's overlay while it lives: it installs the overlay
/// hook on construction and removes it, with the UI's GL objects, on destruction, so it must go
/// before the GL context does. A game that installs an overlay of its own replaces this one (and
/// may draw the UI itself with a GLUIRenderer). When the driver refuses the UI's shader the error
/// is logged and the scene is drawn without a UI.
class GLUIOverlay {
public:
  GLUIOverlay(GLRenderer& renderer, bool gles, Log& log);
  ~GLUIOverlay();
  GLUIOverlay(const GLUIOverlay&) = delete;
  GLUIOverlay& operator=(const GLUIOverlay&) = delete;

  /// Whether the UI is being drawn (false when its shader was refused).
  bool active() const { return ui_ != nullptr; }

private:
  GLRenderer& renderer_;
  std::unique_ptr<GLUIRenderer> ui_;
};

}  // namespace engine
