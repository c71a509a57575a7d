#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace engine {

class Material;

/// How the scene is lit for one frame, as the scene shader reads it.
struct SceneLighting {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  ///< the way the sun's light travels (unit)
  glm::vec3 radiance{1.0f};                ///< the sun's colour times intensity
  glm::vec3 skyAmbient{0.45f};             ///< ambient light on a surface facing up
  glm::vec3 groundAmbient{0.45f};          ///< ambient light on a surface facing down
  glm::vec3 eye{0.0f};                     ///< camera position, world metres
  glm::vec3 fogColor{1.0f};
  float fogStart = 0.0f, fogEnd = 1.0f, fogAmount = 0.0f;  ///< metres, metres, 0..1
  float rim = 0.0f;                                        ///< strength of the edge light
  /// World to the shadow map's texture space (0..1 inside); only read while shadowStrength > 0.
  glm::mat4 shadowMatrix{1.0f};
  float shadowStrength = 0.0f;  ///< 0: no shadows
  float shadowTexel = 0.0f;     ///< one texel of the map, in metres and in texture units
  float shadowTexelUv = 0.0f;
  /// World to the texture space of the coarse map over the whole course, read where the near map
  /// does not reach; only while farShadow is set (and shadowStrength > 0).
  glm::mat4 farShadowMatrix{1.0f};
  bool farShadow = false;
  float farShadowTexel = 0.0f;  ///< its largest texel, metres
};

/// The one shader the scene is drawn with: per-vertex colour times material colour times
/// texture, lit by one directional light (whose shadow map it reads) plus a sky/ground ambient
/// light and an edge light, hazed with distance (or unlit); and an outline mode that pushes every
/// vertex out along its normal by a number of screen pixels. Written in the subset of GLSL shared
/// by 3.30 core and ES 3.00. The material's texture is on unit 0, the shadow map on unit 1, the
/// course's coarse shadow map on unit 2.
/// Each frame is drawn with the variant built for the parts its lighting uses (the shadow map,
/// the course's coarse map, the haze); a variant is compiled the first time a frame needs it.
class GLSceneShader {
public:
  /// The costlier parts of the shader a frame's lighting switches on.
  struct Features {
    bool shadow = false;     ///< shadowStrength > 0
    bool farShadow = false;  ///< the coarse map, with shadows on
    bool fog = false;        ///< fogAmount > 0
  };
  static Features FeaturesOf(const SceneLighting& lighting);

  /// Builds the variant without shadows or haze at once. specialise false: every frame is drawn
  /// with the variant that has every part.
  explicit GLSceneShader(bool gles, bool specialise = true);

  /// Uses the variant of the last lighting set.
  void Use() const;
  /// Which of the eight variants the last lighting chose: the driver builds its pipelines for
  /// each apart.
  int VariantIndex() const { return currentIndex_; }
  /// Camera for the frame and the frame buffer's size in pixels.
  void SetCamera(const glm::mat4& viewProjection, const glm::vec2& viewportSize) const;
  /// The frame's light, ambient, haze and shadows: uses the variant for them from here on.
  void SetLighting(const SceneLighting& lighting);
  /// A material's colour, tiling and shading; the texture is bound to unit 0 by the caller.
  void SetMaterial(const Material& material) const;
  /// Outline mode: vertices pushed out by width pixels, drawn in one flat colour. Width 0 ends it.
  void SetOutline(float width, const glm::vec4& color) const;

  static constexpr int kShadowUnit = 1;
  static constexpr int kFarShadowUnit = 2;

private:
  struct Variant {
    Variant(const Features& features, bool gles);
    GLProgram program;
    int viewProjection, viewport, lightDirection, lightColor, skyAmbient, groundAmbient;
    int eye, fogColor, fog, rim, shadowMatrix, shadow, farShadowMatrix, farShadow;
    int color, uvScale, uvOffset, lit, outlineWidth;
  };
  Variant& VariantFor(Features features);

  bool gles_;
  bool specialise_;
  std::array<std::unique_ptr<Variant>, 8> variants_;
  Variant* current_ = nullptr;
  int currentIndex_ = 0;
};

}  // namespace engine
