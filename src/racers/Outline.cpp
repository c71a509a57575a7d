/*
 * Stores an outline width and colour and copies both to the model's mesh renderers, on Awake and
 * after each change.
 */
#include "src/racers/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void Outline::Awake() { Apply(); }

void Outline::SetOutlineWidth(float width) {
  outlineWidth_ = width;
  Apply();
}

void Outline::SetOutlineColor(const glm::vec4& color) {
  outlineColor_ = color;
  Apply();
}

void Outline::Apply() {
  // Renderers are looked up anew on each call, so the current set of meshes is used.
  for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->outline = outlineWidth_ > 0.0f;
    renderer->outlineWidth = outlineWidth_;
    renderer->outlineColor = outlineColor_;
  }
}
