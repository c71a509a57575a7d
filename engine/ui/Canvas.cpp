/*
 * Works out how large a UI canvas is and how its units map to pixels and world space. For a screen
 * canvas everything follows from ScaleFor: the scale factor gives the size, and the size gives the
 * offset in WorldToCanvas. A world canvas skips the scaling and takes its size from its
 * RectTransform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() { UpdateLayout(); }

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::screenSize() const {
  const Input* input = GetEngine().GetSystem<Input>();
  // Falling back to the reference resolution makes the ratios 1, and so the scale factor 1.
  return input ? input->screenSize() : referenceResolution;
}

glm::vec2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().size() : glm::vec2(0.0f);
  }
  return screenSize() / scaleFactor();
}

glm::mat4 Canvas::WorldToCanvas() const {
  const glm::mat4 toLocal = glm::inverse(transform().localToWorldMatrix());
  if (renderMode == RenderMode::WorldSpace) return toLocal;
  // Shifts the origin from the centre to the bottom-left corner: on a 1080 x 1920 canvas, local
  // (-540, -960) becomes (0, 0).
  return glm::translate(glm::mat4(1.0f), glm::vec3(size() * 0.5f, 0.0f)) * toLocal;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::UpdateLayout() {
  if (auto* rt = GetComponent<RectTransform>()) rt->UpdateLayout();
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float t = std::clamp(match, 0.0f, 1.0f);
  // With a screen twice as wide as the reference and equally high, the logarithms are 1 and 0; a
  // match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

Canvas& Canvas::Create(Engine& engine, std::string name) {
  GameObject& object = engine.CreateGameObject(std::move(name));
  object.AddComponent<RectTransform>();
  return object.AddComponent<Canvas>();
}

}  // namespace engine
