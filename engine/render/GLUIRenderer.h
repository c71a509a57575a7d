#pragma once

#include <glm/glm.hpp>

#include "engine/render/GLUIShader.h"
#include "engine/render/GLUITextures.h"
#include "engine/render/UIBatchBuilder.h"

namespace engine {

class Engine;
class GLTextureCache;
struct UIDrawList;

/// Draws the user interface (BuildUIDrawList) over the picture already in the bound frame buffer,
/// as the GL renderer's overlay:
///  1. the draw list's quads become one vertex and index buffer (UIBatchBuilder);
///  2. state: alpha blending (colour: src alpha, one minus src alpha; alpha keeps the picture
///     opaque), no culling, no depth writes; world canvases (3D labels among them) are tested
///     against the scene's depth, so walls and racers in front hide them, screen canvases are not;
///  3. one call per batch in draw order: screen canvases through an orthographic view of the
///     screen in pixels (origin bottom left), world canvases through the main camera; sprites
///     come from the renderer's texture cache by name, font pages and run-time pictures from
///     GLUITextures, white items from the cache's white texture.
/// Needs a current GL context from construction to destruction.
class GLUIRenderer {
public:
  /// Compiles the shader and makes the buffers; throws std::runtime_error when the driver
  /// refuses them.
  explicit GLUIRenderer(bool gles);
  ~GLUIRenderer();
  GLUIRenderer(const GLUIRenderer&) = delete;
  GLUIRenderer& operator=(const GLUIRenderer&) = delete;

  /// Builds the engine's UI for this frame, with the scene's 3D labels (TextMesh3D) under it,
  /// and draws it; sprites by name from sprites.
  void Draw(Engine& engine, const glm::ivec2& framebufferSize, GLTextureCache& sprites);
  /// Draws a list; worldViewProjection places world canvases (null: they are not drawn).
  void Draw(const UIDrawList& list, const glm::ivec2& framebufferSize, GLTextureCache& sprites,
            const glm::mat4* worldViewProjection);
  /// GL draw calls made by the last Draw.
  int DrawCallsLastFrame() const { return drawCalls_; }

private:
  struct BoundTexture {
    unsigned id = 0;        // 0: the batch draws nothing
    bool flipV = false;     // stored bottom row first
    bool coverage = false;  // a one-byte font page
  };
  void Upload();
  BoundTexture TextureFor(const UITextureRef& ref, const UIDrawList& list, GLTextureCache& sprites);

  GLUIShader shader_;
  GLUITextures textures_;
  UIBatchBuilder builder_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
