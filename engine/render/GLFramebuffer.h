#pragma once

#include <glm/glm.hpp>

#include "engine/render/TextureImage.h"

namespace engine {

/// The frame is drawn into this off-screen target, then copied to the window. The picture stays
/// readable after the window has shown it, so screenshots and tests read the last frame whole.
/// Needs a current GL context for its whole life.
class GLFramebuffer {
public:
  GLFramebuffer() = default;
  ~GLFramebuffer();
  GLFramebuffer(const GLFramebuffer&) = delete;
  GLFramebuffer& operator=(const GLFramebuffer&) = delete;

  /// Makes the colour and depth stores this many pixels; nothing happens when the size is kept.
  void Resize(const glm::ivec2& size);
  /// Directs drawing here.
  void Bind() const;
  /// Copies the picture to the window's own frame buffer.
  void BlitToWindow() const;
  /// The picture, top row first; empty before the first Resize.
  TextureImage Read() const;
  glm::ivec2 size() const { return size_; }

private:
  void Release();

  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace engine
