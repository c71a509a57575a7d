#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {

/// How a batch's texels are shaded.
enum class UILook {
  Default,  ///< texel x vertex colour
  Grey,     ///< the texel's luminance x vertex colour (kUIGreyMaterial)
};

/// A UI corner as it goes to GL: world canvases' corners are already placed in the world, so
/// every world canvas shares the camera's matrix and their runs can join into one call.
struct UIGpuVertex {
  glm::vec3 position{0.0f};  ///< screen pixels (z 0) or world metres
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

/// One draw call of the UI: a run of triangles that share a texture, a look and a matrix.
struct UIBatch {
  UITextureRef texture;
  UILook look = UILook::Default;
  glm::mat4 projection{1.0f};  ///< the batch's positions to clip space
  bool worldSpace = false;     ///< stands in the scene, so the scene in front of it hides it
  uint32_t firstIndex = 0;     ///< into UIBatchBuilder::indices()
  uint32_t indexCount = 0;     ///< six per quad
};

/// Turns a frame's UI draw list into one vertex array, one index array and the draw calls over
/// them, without touching GL (so the layout of what is drawn is tested headless).
///
/// Each quad gives four vertices (its corners) and the triangles (0, 1, 2) and (0, 2, 3). Each
/// draw item becomes one batch, joined to the batch before it when both share a texture, a look
/// and a matrix (so the name tags of a crowd go out in one call). Screen canvases keep their
/// corners in pixels and are projected with an orthographic view of the screen, origin bottom
/// left; world canvases' corners are placed by the canvas's own placement and projected with the
/// camera's view-projection, and not drawn at all when there is no camera.
class UIBatchBuilder {
public:
  /// Rebuilds everything for a list. screenSize: the pixels the list's positions refer to
  /// (the list's own screen size when it has one, else this); worldViewProjection: the scene
  /// camera for world canvases, or null.
  void Build(const UIDrawList& list, glm::vec2 screenSize, const glm::mat4* worldViewProjection);

  const std::vector<UIGpuVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  /// In draw order.
  const std::vector<UIBatch>& batches() const { return batches_; }

  /// Screen pixels (origin bottom left, y up) to clip space.
  static glm::mat4 ScreenProjection(glm::vec2 screenSize);
  /// The look a material name asks for; unknown names draw as the default.
  static UILook LookOf(const std::string& material);

private:
  /// placement: canvas units to world metres for a world canvas, nullptr for a screen one.
  void AddItem(const UIDrawItem& item, const glm::mat4& projection, const glm::mat4* placement);

  std::vector<UIGpuVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UIBatch> batches_;
};

}  // namespace engine
