/*
 * Keeps a colour and a depth renderbuffer attached to one framebuffer object, all three made and
 * dropped together. Resize has to succeed before the other methods have a picture to work on;
 * size_ is written last, so it describes a complete target or is zero. Bind directs drawing here,
 * while BlitToWindow and Read copy the colour store out.
 */
#include "engine/render/GLFramebuffer.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace engine {

GLFramebuffer::~GLFramebuffer() { Release(); }

void GLFramebuffer::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

void GLFramebuffer::Resize(const glm::ivec2& size) {
  // Each side is at least 1, so a 0 by 600 request makes 1 by 600; a zero-sized attachment would
  // leave the framebuffer incomplete.
  const glm::ivec2 wanted = glm::max(size, glm::ivec2(1));
  if (framebuffer_ && wanted == size_) return;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, wanted.x, wanted.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, wanted.x, wanted.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // The zeroed names make the next Resize start afresh instead of returning early.
    Release();
    throw std::runtime_error("the driver refuses an off-screen frame buffer");
  }
  size_ = wanted;
}

void GLFramebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void GLFramebuffer::BlitToWindow() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Binding GL_FRAMEBUFFER sets both the read and the draw target, so later drawing goes
  // off-screen again.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

TextureImage GLFramebuffer::Read() const {
  if (!framebuffer_) return {};
  TextureImage image(size_.x, size_.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  image.FlipVertically();  // GL reads the bottom row first
  return image;
}

}  // namespace engine
