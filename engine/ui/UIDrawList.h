#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class FontAtlas;
class UITexture;

// What the renderer draws of the UI: plain data, rebuilt by BuildUIDrawList once per drawn frame.
//
// Contract with the renderer:
//  - Canvases come in draw order (ascending sort order, then creation order); inside a canvas the
//    items come in draw order too (depth first through the hierarchy, later siblings on top).
//    Draw everything in order with alpha blending (src alpha, one minus src alpha), writing no
//    depth; screen canvases without a depth test, world canvases tested against the scene's depth.
//  - A screen canvas gives positions in screen pixels, origin at the bottom-left corner, y up
//    (the same pixels as Input). A world canvas gives positions in its own local units; draw
//    those with canvasToWorld and the scene camera, after the 3D scene.
//  - Every quad is convex, corners in the order bottom left, top left, top right, bottom right
//    of the unrotated shape; draw it as the triangles (0, 1, 2) and (0, 2, 3). A triangle comes
//    as a quad with two equal corners. Winding varies (turned and radial pieces): cull no faces.
//  - UV (0, 0) is the first pixel of the first stored row (the image's top-left corner); v grows
//    down the rows, as the pixels are stored (stb_image and the font atlas alike).
//  - Colours are straight (not premultiplied) RGBA floats 0..1, per vertex; the pixel is
//    vertex colour x texel, where the texel of White is (1, 1, 1, 1) and the texel of a font atlas
//    page is (1, 1, 1, coverage) from its one byte per pixel.
//  - A material name other than empty asks for a look: kUIGreyMaterial means draw the texel's
//    luminance (0.299 r + 0.587 g + 0.114 b) in place of its colour, then tint as usual. Unknown
//    names draw as the default.

/// The material that draws an image in shades of grey (a button the player cannot afford).
inline constexpr const char* kUIGreyMaterial = "UI/Grey";

/// Where a quad's texels come from.
enum class UITextureKind {
  White,      ///< no texture: plain vertex colour
  Sprite,     ///< a picture by name (the renderer resolves names; unknown names draw white)
  Texture,    ///< a picture decoded at run time (texture below)
  FontAtlas,  ///< a page of the font atlas (atlasPage below)
};

/// The texture of a draw item.
struct UITextureRef {
  UITextureKind kind = UITextureKind::White;
  std::string name;                          ///< Sprite: the sprite's name
  std::shared_ptr<const UITexture> texture;  ///< Texture: the pixels (upload again when version changes)
  int atlasPage = -1;                        ///< FontAtlas: index into UIDrawList::fontAtlas pages

  bool operator==(const UITextureRef& other) const {
    return kind == other.kind && name == other.name && texture == other.texture &&
           atlasPage == other.atlasPage;
  }
};

/// One corner of a quad.
struct UIVertex {
  glm::vec2 position{0.0f};  ///< screen pixels (screen canvas) or canvas units (world canvas)
  glm::vec2 uv{0.0f};        ///< texture coordinates, see the contract above
  glm::vec4 color{1.0f};     ///< straight RGBA, 0..1
};

/// Four corners: bottom left, top left, top right, bottom right.
struct UIQuad {
  UIVertex v[4];
};

/// Quads that share a texture and a material, drawn in order.
struct UIDrawItem {
  UITextureRef texture;
  std::string material;  ///< empty for the default look; kUIGreyMaterial for grey
  std::vector<UIQuad> quads;
};

/// Everything one canvas draws.
struct UICanvasDrawList {
  int sortOrder = 0;
  bool worldSpace = false;        ///< positions are canvas units placed by canvasToWorld
  glm::mat4 canvasToWorld{1.0f};  ///< world canvases: canvas local units to world space
  float scaleFactor = 1.0f;       ///< screen pixels per canvas unit (screen canvases)
  std::vector<UIDrawItem> items;  ///< in draw order
};

/// The whole UI of a frame.
struct UIDrawList {
  glm::vec2 screenSize{0.0f};              ///< pixels
  const FontAtlas* fontAtlas = nullptr;    ///< the pages FontAtlas items refer to (null: no fonts)
  std::vector<UICanvasDrawList> canvases;  ///< in draw order

  /// Number of quads over all canvases.
  size_t QuadCount() const;
};

/// Lays out every active canvas and lists what it draws.
UIDrawList BuildUIDrawList(Engine& engine);

}  // namespace engine
