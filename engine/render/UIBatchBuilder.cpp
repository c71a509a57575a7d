/*
 * Flattens the UI draw list into shared vertex and index arrays, with batches naming ranges of the
 * indices. Build empties all three arrays, picks a matrix for each canvas and passes its items to
 * AddItem in list order. AddItem appends an item's quads, then either extends the last batch or
 * starts a new one.
 */
#include "engine/render/UIBatchBuilder.h"

#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 UIBatchBuilder::ScreenProjection(glm::vec2 screenSize) {
  // At least one pixel a side, since glm::ortho divides by the width and height.
  const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
  return glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
}

UILook UIBatchBuilder::LookOf(const std::string& material) {
  return material == kUIGreyMaterial ? UILook::Grey : UILook::Default;
}

void UIBatchBuilder::Build(const UIDrawList& list, glm::vec2 screenSize,
                           const glm::mat4* worldViewProjection) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  const bool listHasSize = list.screenSize.x > 0.0f && list.screenSize.y > 0.0f;
  const glm::mat4 screen = ScreenProjection(listHasSize ? list.screenSize : screenSize);
  for (const auto& canvas : list.canvases) {
    if (canvas.worldSpace && !worldViewProjection) continue;  // nothing to see it through
    if (canvas.worldSpace) {
      for (const auto& item : canvas.items) AddItem(item, *worldViewProjection, &canvas.canvasToWorld);
    } else {
      for (const auto& item : canvas.items) AddItem(item, screen, nullptr);
    }
  }
}

void UIBatchBuilder::AddItem(const UIDrawItem& item, const glm::mat4& projection, const glm::mat4* placement) {
  if (item.quads.empty()) return;
  UIBatch batch;
  batch.texture = item.texture;
  batch.look = LookOf(item.material);
  batch.projection = projection;
  batch.worldSpace = placement != nullptr;
  batch.firstIndex = static_cast<uint32_t>(indices_.size());
  for (const auto& quad : item.quads) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (const UIVertex& corner : quad.v) {
      const glm::vec3 at = placement ? glm::vec3(*placement * glm::vec4(corner.position, 0.0f, 1.0f))
                                     : glm::vec3(corner.position, 0.0f);
      vertices_.push_back({at, corner.uv, corner.color});
    }
    // Indices count from the quad's first vertex: the second quad has base 4 and gives 4, 5, 6, 4,
    // 6, 7.
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + corner);
  }
  batch.indexCount = static_cast<uint32_t>(indices_.size()) - batch.firstIndex;
  if (!batches_.empty()) {
    UIBatch& last = batches_.back();
    // Only the last batch is a candidate, which keeps the draw order: textures A, B, A stay three
    // batches.
    if (last.texture == batch.texture && last.look == batch.look && last.worldSpace == batch.worldSpace &&
        last.projection == batch.projection) {
      // The item's indices directly follow the last batch's, so a larger count covers both: 0 to 5
      // joined by 6 to 11 makes 12 from the same firstIndex.
      last.indexCount += batch.indexCount;
      return;
    }
  }
  batches_.push_back(std::move(batch));
}

}  // namespace engine
