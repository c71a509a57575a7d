/*
 * Turns an image's settings into at most one draw item. PopulateMesh fits the picture into the
 * rectangle with DrawRect, then adds one full quad, a cut bar from AddBar or a fan of quads from
 * AddRadial. The cuts trim positions and texture coordinates together, so a partial fill shows
 * part of the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UITexture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre of the square [-1, 1]^2 at angle degrees (counter-clockwise
// from +x) leaves the square.
glm::vec2 SquareEdgePoint(float degrees) {
  const float r = degrees * kPi / 180.0f;
  const glm::vec2 d(std::cos(r), std::sin(r));
  // The larger component becomes 1: 30 degrees gives (0.866, 0.5), scaled to (1, 0.577). It is at
  // least about 0.707, so the divisor is never zero.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Angle (counter-clockwise from +x) of each radial origin: bottom, right, top, left.
float OriginAngle(int origin) {
  static constexpr float kAngles[] = {270.0f, 0.0f, 90.0f, 180.0f};
  return kAngles[std::clamp(origin, 0, 3)];
}

}  // namespace

void Image::PopulateMesh(std::vector<UIDrawItem>& out) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = DrawRect(rt->rect());
  UIDrawItem item;
  item.texture = TextureRef();
  item.material = material;
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // A full fill is the plain quad whatever the method; at 0 no quad is made and out stays as it
  // was.
  if (type == ImageType::Simple || amount >= 1.0f) {
    AppendQuad(item, r.min(), r.max(), {0, 0}, {1, 1}, drawColor());
  } else if (amount > 0.0f) {
    if (fillMethod == FillMethod::Radial360)
      AddRadial(item, r, amount);
    else
      AddBar(item, r, amount);
  }
  if (!item.quads.empty()) out.push_back(std::move(item));
}

UITextureRef Image::TextureRef() const {
  UITextureRef ref;
  if (texture) {
    ref.kind = UITextureKind::Texture;
    ref.texture = texture;
  } else if (!sprite.empty()) {
    ref.kind = UITextureKind::Sprite;
    ref.name = sprite;
  }
  return ref;
}

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || rect.width <= 0 || rect.height <= 0) return rect;
  const glm::vec2 native =
      texture ? glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
              : spriteSize;
  if (native.x <= 0 || native.y <= 0) return rect;
  const glm::vec2 pivot = rectTransform()->pivot();
  const float aspect = native.x / native.y;
  Rect fitted = rect;
  // A 2:1 picture in a 100x100 rectangle gets height 50, and pivot.y = 0.5 puts it 25 above the
  // bottom edge.
  if (aspect > rect.width / rect.height) {
    fitted.height = rect.width / aspect;
    fitted.y += (rect.height - fitted.height) * pivot.y;
  } else {
    fitted.width = rect.height * aspect;
    fitted.x += (rect.width - fitted.width) * pivot.x;
  }
  return fitted;
}

void Image::AddBar(UIDrawItem& item, const Rect& r, float amount) const {
  glm::vec2 min = r.min(), max = r.max(), uvMin(0.0f), uvMax(1.0f);
  const bool fromFarSide = fillOrigin == 1;
  if (fillMethod == FillMethod::Horizontal) {
    const float w = r.width * amount;
    if (fromFarSide) {
      min.x = max.x - w;
      // A quarter from the right shows u from 0.75 to 1, the picture's last quarter.
      uvMin.x = 1.0f - amount;
    } else {
      max.x = min.x + w;
      uvMax.x = amount;
    }
  } else {
    const float h = r.height * amount;
    if (fromFarSide) {  // from the top: the picture's first rows
      min.y = max.y - h;
      uvMax.y = amount;
    } else {
      max.y = min.y + h;
      uvMin.y = 1.0f - amount;
    }
  }
  AppendQuad(item, min, max, uvMin, uvMax, drawColor());
}

void Image::AddRadial(UIDrawItem& item, const Rect& r, float amount) const {
  const float sweep = amount * 360.0f;
  const float start = OriginAngle(fillOrigin);
  // Angles grow counter-clockwise, so a clockwise sweep has the start angle as its upper end: a
  // quarter from the top runs from 0 to 90. lo can fall to almost -360, and the 720 added below
  // keeps fmod from going negative.
  float lo = fillClockwise ? start - sweep : start;
  lo = std::fmod(lo + 720.0f, 360.0f);
  // May pass 360: half a fill counter-clockwise from the bottom runs from 270 to 450, so the loop
  // tries the quarters again one turn up.
  const float hi = lo + sweep;
  const glm::vec4 colour = drawColor();
  auto vertex = [&](glm::vec2 n) {
    const glm::vec2 t = (n + 1.0f) * 0.5f;  // 0..1 across the rectangle
    return UIVertex{r.min() + t * r.size(), {t.x, 1.0f - t.y}, colour};
  };
  // One quad per quarter of the square that the sweep touches: centre, sweep end, the quarter's
  // corner when the sweep passes it, sweep start.
  for (float shift : {0.0f, 360.0f}) {
    for (int k = 0; k < 4; ++k) {
      const float qlo = 90.0f * static_cast<float>(k) + shift, qhi = qlo + 90.0f, corner = qlo + 45.0f;
      const float a0 = std::max(lo, qlo), a1 = std::min(hi, qhi);
      // Skips quarters the sweep misses, where a1 is not above a0, and slivers left by rounding.
      if (a1 - a0 <= 1e-4f) continue;
      UIQuad quad;
      quad.v[0] = vertex(glm::vec2(0.0f));
      quad.v[1] = vertex(SquareEdgePoint(a1));
      // A piece from 0 to 60 degrees passes the corner at 45 and has four sides; one from 0 to 30
      // repeats its start point, leaving a triangle.
      quad.v[2] = a0 < corner && corner < a1 ? vertex(SquareEdgePoint(corner)) : vertex(SquareEdgePoint(a0));
      quad.v[3] = vertex(SquareEdgePoint(a0));
      item.quads.push_back(quad);
    }
  }
}

}  // namespace engine
