#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class UITexture;

/// How an image covers its rectangle.
enum class ImageType {
  Simple,  ///< the whole picture stretched over the rectangle
  Filled,  ///< only the part fillAmount says, cut as fillMethod says
};

/// How a filled image is cut.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts (Image::fillOrigin). Horizontal bars: left or right; vertical bars: bottom
/// or top; radial fills: the direction from the centre the sweep starts at.
inline constexpr int kOriginLeft = 0;
inline constexpr int kOriginRight = 1;
inline constexpr int kOriginBottom = 0;
inline constexpr int kOriginTop = 1;
inline constexpr int kOrigin360Bottom = 0;
inline constexpr int kOrigin360Right = 1;
inline constexpr int kOrigin360Top = 2;
inline constexpr int kOrigin360Left = 3;

/// A picture on a canvas: a sprite by name, or a texture made at run time, or plain colour.
/// Filled images show a part of the picture: a bar (horizontal, vertical) or a ring sector that
/// sweeps from the origin (radial). A sweep angle is measured on the picture, not the screen, so
/// a stretched picture fills evenly.
class Image final : public Graphic {
public:
  std::string sprite;                  ///< picture name for the renderer; empty: plain colour
  std::shared_ptr<UITexture> texture;  ///< a run-time picture; wins over sprite when set
  glm::vec2 spriteSize{0.0f};          ///< the sprite's own size in pixels, for preserveAspect
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;           ///< kOriginLeft / kOriginRight / ..., kOrigin360...
  float fillAmount = 1.0f;      ///< 0..1 (clamped when drawn)
  bool fillClockwise = true;    ///< radial fills sweep clockwise
  bool preserveAspect = false;  ///< fit the picture inside the rectangle without stretching

  /// One quad for a simple or bar image, up to four for a radial fill, none when empty.
  void PopulateMesh(std::vector<UIDrawItem>& out) override;

private:
  UITextureRef TextureRef() const;
  /// The part of the rectangle the picture covers (all of it unless preserveAspect).
  Rect DrawRect(const Rect& rect) const;
  void AddBar(UIDrawItem& item, const Rect& r, float amount) const;
  void AddRadial(UIDrawItem& item, const Rect& r, float amount) const;
};

}  // namespace engine
