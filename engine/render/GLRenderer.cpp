#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLFramebuffer.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLRenderer_Gpu.h"
#include "engine/render/Window.h"

namespace engine {

GLRenderer::GLRenderer(Window& window, Log& log, std::filesystem::path textureFolder)
    : window_(window),
      log_(log),
      gpu_(std::make_unique<Gpu>(window.IsGles(), log, std::move(textureFolder))),
      gles_(window.IsGles()) {}

GLRenderer::~GLRenderer() = default;

void GLRenderer::Shutdown() { gpu_.reset(); }

GLTextureCache* GLRenderer::Textures() { return gpu_ ? &gpu_->textures : nullptr; }

void GLRenderer::Run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Draw) return;
  ++frames_;
  if (!gpu_) return;
  try {
    RenderFrame(engine);
    gpu_->frame.BlitToWindow();
    window_.SwapBuffers();
  } catch (const std::exception& e) {
    // A driver that stops cooperating must not take the game down: it goes on without a picture.
    log_.Error(std::string("renderer: ") + e.what() + "; drawing stops");
    Shutdown();
  }
}

void GLRenderer::RenderFrame(Engine& engine) {
  if (!gpu_) return;
  drawCalls_ = 0;
  const glm::ivec2 size = window_.DrawableSize();
  gpu_->frame.Resize(size);
  gpu_->frame.Bind();
  glViewport(0, 0, gpu_->frame.size().x, gpu_->frame.size().y);
  DrawScene(engine, gpu_->frame.size());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawOverlay(engine, gpu_->frame.size());
  gpu_->frame.Bind();
  gpu_->meshes.Collect();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !gpu_->errorReported) {
    gpu_->errorReported = true;
    log_.Warning("renderer: GL reported error " + std::to_string(error));
  }
}

void GLRenderer::DrawOverlay(Engine& engine, const glm::ivec2& framebufferSize) {
  if (overlay_) overlay_(engine, framebufferSize);
}

TextureImage GLRenderer::ReadPixels() const { return gpu_ ? gpu_->frame.Read() : TextureImage(); }

bool GLRenderer::SaveScreenshot(const std::filesystem::path& path) {
  TextureImage image = ReadPixels();
  if (image.empty()) {
    log_.Warning("screenshot: no frame has been drawn");
    return false;
  }
  // The picture on screen is opaque whatever blending left in the alpha channel.
  for (size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
  if (!image.SavePng(path, log_)) return false;
  log_.Info("screenshot: wrote " + path.string());
  return true;
}

}  // namespace engine
