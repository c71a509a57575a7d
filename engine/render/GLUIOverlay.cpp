#include "engine/render/GLUIOverlay.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLUIRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

GLUIOverlay::GLUIOverlay(GLRenderer& renderer, bool gles, Log& log) : renderer_(renderer) {
  try {
    ui_ = std::make_unique<GLUIRenderer>(gles);
  } catch (const std::exception& e) {
    log.Error(std::string("renderer: cannot draw the user interface: ") + e.what());
    return;
  }
  renderer.SetDrawOverlay(
      [ui = ui_.get(), &renderer](Engine& engine, const glm::ivec2& size) {
        if (GLTextureCache* textures = renderer.Textures()) ui->Draw(engine, size, *textures);
      },
      // The user interface is drawn from the canvases alone (name tags need a camera).
      [](Engine& engine) { return engine.Registered<Canvas>().empty(); });
}

GLUIOverlay::~GLUIOverlay() {
  // Whatever hook is installed now goes too: drawing ends with the window.
  if (ui_) renderer_.SetDrawOverlay({});
}

}  // namespace engine
