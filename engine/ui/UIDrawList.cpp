/*
 * Gathers what all collected canvases draw into plain quads. For each canvas, every graphic fills
 * its own items in local space; Append then moves them to output space, which is pixels for screen
 * canvases and canvas units for world ones, and merges neighbours to save draw calls.
 */
#include "engine/ui/UIDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Moves an item's quads from the graphic's space to the output space and appends it, joining it
// to the previous item when they share texture and material.
void Append(UICanvasDrawList& canvas, UIDrawItem& item, const glm::mat4& toOutput) {
  // Only x and y are kept, so a graphic tilted out of the canvas plane is flattened onto it.
  for (auto& quad : item.quads)
    for (auto& v : quad.v) v.position = glm::vec2(toOutput * glm::vec4(v.position, 0.0f, 1.0f));
  // Only the last item is a candidate, which keeps the draw order: textures A, B, A stay three
  // items, since joining the two A's would move one across B.
  if (!canvas.items.empty() && canvas.items.back().texture == item.texture &&
      canvas.items.back().material == item.material) {
    auto& quads = canvas.items.back().quads;
    quads.insert(quads.end(), item.quads.begin(), item.quads.end());
    return;
  }
  canvas.items.push_back(std::move(item));
}

}  // namespace

size_t UIDrawList::QuadCount() const {
  size_t n = 0;
  for (const auto& c : canvases)
    for (const auto& item : c.items) n += item.quads.size();
  return n;
}

UIDrawList BuildUIDrawList(Engine& engine) {
  UIDrawList list;
  if (const Input* input = engine.GetSystem<Input>()) list.screenSize = input->screenSize();
  if (const FontLibrary* fonts = engine.GetSystem<FontLibrary>()) list.fontAtlas = &fonts->atlas();
  for (const auto& entry : CanvasGraphicsWalker::Collect(engine)) {
    const Canvas& canvas = *entry.canvas;
    UICanvasDrawList out;
    out.sortOrder = canvas.sortOrder;
    out.worldSpace = canvas.renderMode == RenderMode::WorldSpace;
    out.canvasToWorld = canvas.transform().localToWorldMatrix();
    out.scaleFactor = canvas.scaleFactor();
    // World canvases keep their own units here because canvasToWorld does the placing.
    const float toPixels = out.worldSpace ? 1.0f : out.scaleFactor;
    const glm::mat4 canvasToOutput = glm::scale(glm::mat4(1.0f), glm::vec3(toPixels, toPixels, 1.0f));
    for (const auto& placed : entry.graphics) {
      std::vector<UIDrawItem> items;
      placed.graphic->PopulateMesh(items);
      // The right-hand matrix applies first: graphic to canvas, then canvas to pixels.
      const glm::mat4 toOutput = canvasToOutput * placed.localToCanvas;
      for (auto& item : items) Append(out, item, toOutput);
    }
    list.canvases.push_back(std::move(out));
  }
  return list;
}

}  // namespace engine
