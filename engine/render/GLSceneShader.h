#pragma once

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace engine {

class Material;

/// The one shader the scene is drawn with: per-vertex colour times material colour times
/// texture, lit by one directional light plus ambient light (or unlit), and an outline mode that
/// pushes every vertex out along its normal by a number of screen pixels. Written in the subset
/// of GLSL shared by 3.30 core and ES 3.00.
class GLSceneShader {
public:
  explicit GLSceneShader(bool gles);

  void Use() const { program_.Use(); }
  /// Camera for the frame and the frame buffer's size in pixels.
  void SetCamera(const glm::mat4& viewProjection, const glm::vec2& viewportSize) const;
  /// Direction the light travels (unit), its colour times intensity, and the ambient light.
  void SetLight(const glm::vec3& direction, const glm::vec3& radiance, const glm::vec3& ambient) const;
  /// A material's colour, tiling and shading; the texture is bound to unit 0 by the caller.
  void SetMaterial(const Material& material) const;
  /// Outline mode: vertices pushed out by width pixels, drawn in one flat colour. Width 0 ends it.
  void SetOutline(float width, const glm::vec4& color) const;

private:
  GLProgram program_;
  int viewProjection_, viewport_, lightDirection_, lightColor_, ambient_;
  int color_, uvScale_, uvOffset_, lit_, outlineWidth_, texture_;
};

}  // namespace engine
