#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {

class Camera;
class Engine;
class FontLibrary;
class TextMesh3D;

/// Turns 3D labels into world canvases of glyph quads for the UI renderer, without touching GL
/// (so what is drawn is tested headless). A label's glyphs are laid out in pixels at
/// kGlyphPixels, the label's anchor point at the origin, then placed by the canvas matrix: the camera's right
/// and up axes scaled so a line is characterSize metres tall (times the object's vertical scale), moved to
/// the object's world position.
class TextMesh3DQuads {
public:
  static constexpr float kGlyphPixels = 48.0f;  ///< em size the glyphs are rasterised at

  /// The canvas of one label; empty items when the text is empty or the font cannot be loaded.
  /// cameraRight and cameraUp are unit world axes of the camera.
  static UICanvasDrawList Build(FontLibrary& fonts, const TextMesh3D& label, const glm::vec3& cameraRight,
                                const glm::vec3& cameraUp);
  /// Every enabled label of active objects, far to near from the camera, put before the list's
  /// own canvases so screen panels draw over them. Nothing without a FontLibrary. Given the
  /// camera's projection x view, labels wholly out of its view are left out.
  static void AddAll(Engine& engine, const Camera& camera, UIDrawList& list,
                     const glm::mat4* viewProjection = nullptr);
};

}  // namespace engine
