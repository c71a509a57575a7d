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
/// Each quad gives four vertices (its corners as they are) and the triangles (0, 1, 2) and
/// (0, 2, 3). Each draw item of a canvas becomes one batch: the UI layer already joined the
/// neighbours that share a texture and a material. Screen canvases are projected with an
/// orthographic view of the screen in pixels, origin bottom left; world canvases with the camera's
/// view-projection times the canvas's own placement, and not at all when there is no camera.
class UIBatchBuilder {
public:
  /// Rebuilds everything for a list. screenSize: the pixels the list's positions refer to
  /// (the list's own screen size when it has one, else this); worldViewProjection: the scene
  /// camera for world canvases, or null.
  void Build(const UIDrawList& list, glm::vec2 screenSize, const glm::mat4* worldViewProjection);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  /// In draw order.
  const std::vector<UIBatch>& batches() const { return batches_; }

  /// Screen pixels (origin bottom left, y up) to clip space.
  static glm::mat4 ScreenProjection(glm::vec2 screenSize);
  /// The look a material name asks for; unknown names draw as the default.
  static UILook LookOf(const std::string& material);

private:
  void AddItem(const UIDrawItem& item, const glm::mat4& projection, bool worldSpace);

  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UIBatch> batches_;
};

}  // namespace engine
