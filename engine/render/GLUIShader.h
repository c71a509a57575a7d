#pragma once

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace engine {

/// The shader the user interface is drawn with: vertex colour times texel, where the texel is
/// either a colour picture, or a one-byte coverage page of the font atlas (white with the byte as
/// alpha); the grey look replaces the texel's colour by its luminance (0.299 r + 0.587 g +
/// 0.114 b) before the vertex colour tints it. Written in the subset of GLSL shared by 3.30 core
/// and ES 3.00.
///
/// Vertex attributes: 0 position (2 floats), 1 uv (2 floats), 2 colour (4 floats, straight RGBA).
class GLUIShader {
public:
  /// Compiles and links; throws std::runtime_error when the driver refuses the program.
  explicit GLUIShader(bool gles);

  void Use() const { program_.Use(); }
  /// Positions to clip space.
  void SetProjection(const glm::mat4& projection) const;
  /// How the texture on unit 0 is read: flipV turns v upside down (textures uploaded bottom row
  /// first), coverage reads the red channel as alpha, grey draws the luminance.
  void SetTexture(bool flipV, bool coverage, bool grey) const;

private:
  GLProgram program_;
  int projection_, flipV_, coverage_, grey_, texture_;
};

}  // namespace engine
