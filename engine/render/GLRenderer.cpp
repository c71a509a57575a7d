#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/render/Camera.h"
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
  presented_ = false;
  if (!gpu_) return;
  // The boot and the moments between scenes show nothing but black; a software driver would
  // spend milliseconds a frame clearing and copying the same picture again.
  const bool black = ShowsOnlyBlack(engine);
  const glm::ivec2 size = window_.DrawableSize();
  if (black && blankShown_ == size) {
    drawCalls_ = shadowCalls_ = 0;
    triangles_ = shadowTriangles_ = 0;
    return;
  }
  try {
    RenderFrame(engine);
    ThreadCpuTimer timer(passCosts_.present);
    gpu_->frame.BlitToWindow();
    // The swap waits for the driver to finish the frame; handed over first, what is still queued
    // runs on the driver's own thread (where it has one) rather than on ours while we wait.
    glFlush();
    window_.SwapBuffers();
    presented_ = true;
    blankShown_ = black ? size : glm::ivec2(0);
  } catch (const std::exception& e) {
    // A driver that stops cooperating must not take the game down: it goes on without a picture.
    log_.Error(std::string("renderer: ") + e.what() + "; drawing stops");
    Shutdown();
  }
}

bool GLRenderer::ShowsOnlyBlack(Engine& engine) const {
  if (!overlayIdle_ || Camera::main(engine)) return false;
  return overlayIdle_(engine);
}

void GLRenderer::RenderFrame(Engine& engine) {
  if (!gpu_) return;
  blankShown_ = glm::ivec2(0);  // the off-screen picture no longer matches the screen's
  drawCalls_ = 0;
  passCosts_ = PassCosts{};
  gpu_->meshes.ResetTriangles();
  const glm::ivec2 size = window_.DrawableSize();
  gpu_->frame.Resize(size);
  gpu_->frame.Bind();
  glViewport(0, 0, gpu_->frame.size().x, gpu_->frame.size().y);
  DrawScene(engine, gpu_->frame.size());
  triangles_ = gpu_->meshes.Triangles();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  {
    ThreadCpuTimer timer(passCosts_.overlay);
    DrawOverlay(engine, gpu_->frame.size());
  }
  gpu_->frame.Bind();
  gpu_->meshes.Collect();
  // Asking for the error waits for the driver to catch up with every call made so far; a driver
  // with a thread of its own would then do the frame's queued work on ours. A fault shows within
  // a few seconds of frames.
  if (gpu_->framesRendered++ % kErrorCheckFrames != 0 || gpu_->errorReported) return;
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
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
