#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// How a canvas is shown.
enum class RenderMode {
  ScreenSpaceOverlay,  ///< drawn over the screen, scaled from the reference resolution
  WorldSpace,          ///< a flat panel in the 3D scene; its rectangle is its RectTransform's
};

/// The root of a UI tree. A screen canvas is laid out in canvas units of a reference resolution
/// (1080 x 1920 portrait unless changed) and scaled to the screen: the factor is a blend, in
/// powers of two, of the width ratio and the height ratio, weighted by matchWidthOrHeight (0 fits
/// the width, 1 the height). The screen size is read from the Input system (the reference
/// resolution without one). Canvas space has its origin at the canvas's bottom-left corner, like
/// screen pixels. Canvases draw in ascending sortOrder; equal orders draw in creation order, so
/// the later one is on top. A Canvas below another canvas is part of that canvas's tree.
///
/// The object needs a RectTransform (Create adds both). A screen canvas sets its own Transform:
/// at half its size, unturned and unscaled.
class Canvas final : public Behaviour {
public:
  /// The renderer finds these through the engine's registry.
  using RegisteredKind = Canvas;
  const std::type_info* RegistryKind() const override { return &typeid(Canvas); }

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< canvas units the layout is made for
  float matchWidthOrHeight = 0.5f;                  ///< 0 scales by width, 1 by height, between blends
  int sortOrder = 0;                                ///< higher draws later, on top

  /// Places the canvas at once, so its tree has a size before the first frame.
  void Awake() override;

  /// Screen pixels per canvas unit (1 for a world canvas).
  float scaleFactor() const;
  /// The screen in pixels, from the Input system.
  glm::vec2 screenSize() const;
  /// The canvas in canvas units: the screen divided by the scale factor for a screen canvas, the
  /// RectTransform's size for a world canvas.
  glm::vec2 size() const;
  /// Screen pixels to canvas space and back (screen canvases).
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scaleFactor(); }
  /// World space to canvas space: origin at the bottom-left corner for a screen canvas, the
  /// canvas's own local space (origin at its pivot) for a world canvas.
  glm::mat4 WorldToCanvas() const;
  /// No canvas above this one.
  bool isRootCanvas() const;
  /// Places the canvas and lays out everything below it.
  void UpdateLayout();

  /// The scale factor for a screen and a reference resolution (1 for degenerate sizes).
  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);
  /// A new root object with a Canvas and a RectTransform.
  static Canvas& Create(Engine& engine, std::string name = "Canvas");
};

}  // namespace engine
