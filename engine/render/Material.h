#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// How a surface looks: a colour, an optional texture with its tiling, and whether light shades
/// it. Renderers share materials through std::shared_ptr, so changing a shared material (the
/// laser beam's scrolling texture, the doll's red and green looks) changes every user at once.
class Material {
public:
  Material() = default;
  explicit Material(std::string materialName, const glm::vec4& materialColor = glm::vec4(1.0f))
      : name(std::move(materialName)), color(materialColor) {}

  /// A new shared material.
  static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color = glm::vec4(1.0f),
                                          std::string texture = "");

  /// Texture coordinates after this material's tiling: uv * scale + offset.
  glm::vec2 TransformUV(const glm::vec2& uv) const { return uv * mainTextureScale + mainTextureOffset; }
  /// Drawn in the transparent pass: the colour's alpha is below 1 or transparency was asked for.
  bool IsTransparent() const { return transparent || color.w < 1.0f; }

  std::string name;
  glm::vec4 color{1.0f};  ///< RGBA 0..1, multiplied with the texture and vertex colours
  /// Texture by name: a built-in procedural one ("White", "Checker", "Stripes", "Laser",
  /// "Particle") or a PNG file under the textures folder when the name ends with ".png". Empty:
  /// plain colour.
  std::string mainTexture;
  glm::vec2 mainTextureScale{1.0f};   ///< repetitions of the texture per unit of texture coordinate
  glm::vec2 mainTextureOffset{0.0f};  ///< shift of the texture, in texture-coordinate units
  bool lit = true;                    ///< shaded by the scene light; unlit shows its colour as is
  bool transparent = false;           ///< blended and drawn back to front after opaque surfaces
  bool additive = false;              ///< transparent surfaces add their light (beams, sparks)
  bool doubleSided = false;           ///< drawn from behind too
  bool castShadows = true;            ///< an opaque surface darkens what lies behind it from the sun
  /// The small opaque meshes of this look are joined each frame into one world-space mesh: many
  /// different props that never move cost one call, each left out or drawn coarse on its own.
  bool joinMeshes = false;
};

}  // namespace engine
