/*
 * Draws a frame's user interface in batches from one vertex and one index buffer. The first Draw
 * gathers the list and the camera's view and hands both to the second, which builds the batches,
 * sets the GL state, uploads the geometry and makes a call for each batch that has a texture.
 * TextureFor decides where a batch's texture comes from and how the shader must read it. The
 * buffers are refilled on each Draw that has batches, while the vertex array keeps the layout set
 * in the constructor.
 */
#include "engine/render/GLUIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GLBufferUpload.h"
#include "engine/render/GLTextureCache.h"
#include "engine/render/TextMesh3DQuads.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {
// Three for position, two for uv and four for colour; padding would break the layout described to
// GL.
static_assert(sizeof(UIGpuVertex) == 9 * sizeof(float), "UI vertices go to GL as 9 packed floats");

// With a buffer bound, GL takes byte offsets in its pointer parameters.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

GLUIRenderer::GLUIRenderer(bool gles) : shader_(gles) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set: each one records the buffer bound at that
  // moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // the array keeps this binding
  const auto stride = static_cast<GLsizei>(sizeof(UIGpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIGpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIGpuVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIGpuVertex, color)));
  glBindVertexArray(0);
}

GLUIRenderer::~GLUIRenderer() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GLUIRenderer::Draw(Engine& engine, const glm::ivec2& framebufferSize, GLTextureCache& sprites) {
  UIDrawList list = BuildUIDrawList(engine);
  const Camera* camera = Camera::main(engine);
  glm::mat4 viewProjection(1.0f);
  // Without a camera this is never passed on. The height is kept at 1 or more so that a minimised
  // window does not divide by zero.
  if (camera)
    viewProjection = camera->ViewProjection(static_cast<float>(framebufferSize.x) /
                                            static_cast<float>(std::max(framebufferSize.y, 1)));
  if (camera) TextMesh3DQuads::AddAll(engine, *camera, list, &viewProjection);
  Draw(list, framebufferSize, sprites, camera ? &viewProjection : nullptr);
}

void GLUIRenderer::Draw(const UIDrawList& list, const glm::ivec2& framebufferSize, GLTextureCache& sprites,
                        const glm::mat4* worldViewProjection) {
  drawCalls_ = 0;
  textures_.Collect();
  builder_.Build(list, glm::vec2(framebufferSize), worldViewProjection);
  // Returns before any GL state is touched, with the call count already at 0.
  if (builder_.batches().empty()) return;

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // glyphs overlap their neighbours' empty corners: none may hide another
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque picture stays opaque: a source alpha of 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would fall to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glActiveTexture(GL_TEXTURE0);
  Upload();
  // Mirrors GL's depth test switch, turned off above, so it is changed only where screen and world
  // batches meet.
  bool depthTested = false;
  for (const UIBatch& batch : builder_.batches()) {
    const BoundTexture texture = TextureFor(batch.texture, list, sprites);
    if (texture.id == 0) continue;
    // Labels and panels in the scene are hidden by what stands in front of them; the screen's
    // own panels lie over everything.
    if (batch.worldSpace != depthTested) {
      depthTested = batch.worldSpace;
      if (depthTested)
        glEnable(GL_DEPTH_TEST);
      else
        glDisable(GL_DEPTH_TEST);
    }
    shader_.SetTexture(texture.flipV, texture.coverage, batch.look == UILook::Grey);
    shader_.SetProjection(batch.projection);
    // Bound only after TextureFor, which may create or refresh a texture and so change what unit 0
    // holds.
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // The offset is in bytes: a first index of 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   Offset(batch.firstIndex * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // Blending stays on and culling off after this; only depth writes return to their usual state.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GLUIRenderer::Upload() {
  const auto& vertices = builder_.vertices();
  const auto& indices = builder_.indices();
  // The vertex array comes first because the index buffer binding belongs to it, and it stays
  // bound for the draw calls that follow.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  UploadBuffer(GL_ARRAY_BUFFER, vertices.size() * sizeof(UIGpuVertex), vertices.data(), GL_STREAM_DRAW);
  UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STREAM_DRAW);
}

// Missing run-time pictures fall back to white, so the item still shows in its vertex colour; a
// missing font page gives id 0 and the batch is skipped.
GLUIRenderer::BoundTexture GLUIRenderer::TextureFor(const UITextureRef& ref, const UIDrawList& list,
                                                    GLTextureCache& sprites) {
  // The cache keeps pictures bottom row first, so its v is turned; white reads the same either way.
  const BoundTexture white{sprites.Get(""), true, false};
  switch (ref.kind) {
    case UITextureKind::White:
      return white;
    case UITextureKind::Sprite:
      return {sprites.Get(ref.name), true, false};
    case UITextureKind::Texture: {
      const unsigned id = textures_.Picture(ref.texture);
      return id != 0 ? BoundTexture{id, false, false} : white;
    }
    case UITextureKind::FontAtlas:
      // Without its page a glyph draws nothing rather than a solid box.
      return {list.fontAtlas ? textures_.AtlasPage(*list.fontAtlas, ref.atlasPage) : 0u, false, true};
  }
  return white;
}

}  // namespace engine
