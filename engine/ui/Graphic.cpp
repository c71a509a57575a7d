/*
 * Computes a graphic's tint from the clock on each read, so a fade needs no per-frame update, and
 * builds the quads that graphics draw with.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::CrossFadeColor(const glm::vec4& target, double duration) {
  // Read before the other fields change: a linear fade from 1 to 0 cut off halfway goes on from
  // 0.5.
  tintFrom_ = tint();
  tintTo_ = target;
  fadeStart_ = Now();
  fadeDuration_ = std::max(0.0, duration);
}

glm::vec4 Graphic::tint() const {
  if (fadeDuration_ <= 0.0) return tintTo_;
  const double t = std::clamp((Now() - fadeStart_) / fadeDuration_, 0.0, 1.0);
  return tintFrom_ + (tintTo_ - tintFrom_) * static_cast<float>(t);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::AppendQuad(UIDrawItem& item, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         const glm::vec4& color) {
  UIQuad quad;
  // Positions have y up but v runs down the picture, so min.y pairs with uvMax.y.
  quad.v[0] = {{min.x, min.y}, {uvMin.x, uvMax.y}, color};
  quad.v[1] = {{min.x, max.y}, {uvMin.x, uvMin.y}, color};
  quad.v[2] = {{max.x, max.y}, {uvMax.x, uvMin.y}, color};
  quad.v[3] = {{max.x, min.y}, {uvMax.x, uvMax.y}, color};
  item.quads.push_back(quad);
}

double Graphic::Now() const { return GetEngine().Time().unscaledTime; }

}  // namespace engine
