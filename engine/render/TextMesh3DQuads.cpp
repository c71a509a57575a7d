/*
 * Turns 3D text labels into world-space canvases of glyph quads. AddAll gathers the labels worth
 * drawing, sorts them far to near and calls Build for each one; Build lays the text out in pixels,
 * works out the matrix that carries those pixels into the world, and collects the visible glyphs
 * by atlas page. Layout and matrix must use the same glyph size, or the text comes out at the
 * wrong height.
 */
#include "engine/render/TextMesh3DQuads.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/ViewFrustum.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Gives every decoded character the same fixed pixel size; the label's own size enters only
// through the matrix from Placement. Wrapping is off because the layout rectangle has no width to
// wrap in.
TextInfo Layout(FontLibrary& fonts, const TextMesh3D& label, const std::string& font) {
  std::vector<StyledChar> chars;
  for (const char32_t c : Utf8::Decode(label.text)) {
    StyledChar styled;
    styled.character = c;
    styled.size = TextMesh3DQuads::kGlyphPixels;
    chars.push_back(styled);
  }
  TextLayoutSettings settings;
  settings.font = font;
  settings.alignment = label.anchor;  // a zero rectangle at the origin puts that point on the object
  settings.wrap = false;
  return TextLayout::Build(fonts, chars, settings);
}

// Canvas pixels to world: x along the camera's right, y along its up, a line characterSize tall.
glm::mat4 Placement(const TextMesh3D& label, float lineHeight, const glm::vec3& right, const glm::vec3& up) {
  const Transform& t = label.transform();
  const float metresPerPixel = label.characterSize * t.lossyScale().y / std::max(lineHeight, 1e-6f);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(right * metresPerPixel, 0.0f);
  m[1] = glm::vec4(up * metresPerPixel, 0.0f);
  m[2] = glm::vec4(glm::cross(right, up) * metresPerPixel, 0.0f);
  m[3] = glm::vec4(t.position(), 1.0f);
  return m;
}

// Starts a new draw item only when the atlas page differs from the last item's, so pages 0, 0, 1,
// 0 give three items and the glyphs stay in text order. The caller must have checked that meshInfo
// is not empty.
void AddGlyph(UICanvasDrawList& canvas, const TextInfo& info, const TextCharacterInfo& ci,
              const glm::vec4& color) {
  if (canvas.items.empty() || canvas.items.back().texture.atlasPage != ci.atlasPage) {
    UIDrawItem item;
    item.texture.kind = UITextureKind::FontAtlas;
    item.texture.atlasPage = ci.atlasPage;
    canvas.items.push_back(std::move(item));
  }
  const TextMeshInfo& mesh = info.meshInfo.front();
  UIQuad quad;
  for (int k = 0; k < 4; ++k) {
    const auto v = static_cast<size_t>(ci.vertexIndex + k);
    // A negative vertexIndex turns into a huge size_t here, so this one test drops the glyph for
    // indices off either end.
    if (v >= mesh.vertices.size() || v >= mesh.uvs.size()) return;
    quad.v[k] = {mesh.vertices[v], mesh.uvs[v], color};
  }
  canvas.items.back().quads.push_back(quad);
}

// A sphere round everything the label may cover, whatever its anchor: no glyph is wider than a
// line is tall, and each byte of UTF-8 is at most one glyph.
bool MayShow(const ViewFrustum& frustum, const TextMesh3D& label) {
  const Transform& t = label.transform();
  const glm::vec3 scale = t.lossyScale();
  const float line = label.characterSize * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  // A three-letter ASCII name with 0.25 m lines reaches (3 + 2) * 0.25 = 1.25 m from the object.
  const float reach = line * static_cast<float>(label.text.size() + 2);
  return frustum.MaySee(t.position(), reach);
}

}  // namespace

UICanvasDrawList TextMesh3DQuads::Build(FontLibrary& fonts, const TextMesh3D& label,
                                        const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
  UICanvasDrawList canvas;
  canvas.worldSpace = true;
  const std::string fontName = label.font.empty() ? FontLibrary::kDefaultFont : label.font;
  const Font* font = fonts.Get(fontName);
  if (!font || label.text.empty()) return canvas;
  const TextInfo info = Layout(fonts, label, fontName);
  canvas.canvasToWorld =
      Placement(label, font->VerticalMetrics(kGlyphPixels).lineHeight(), cameraRight, cameraUp);
  // AddGlyph reads the first mesh without checking, so this has to come before the loop.
  if (info.meshInfo.empty()) return canvas;
  for (const auto& ci : info.characterInfo)
    if (ci.isVisible && ci.atlasPage >= 0) AddGlyph(canvas, info, ci, label.color);
  return canvas;
}

void TextMesh3DQuads::AddAll(Engine& engine, const Camera& camera, UIDrawList& list,
                             const glm::mat4* viewProjection) {
  FontLibrary* fonts = engine.GetSystem<FontLibrary>();
  if (!fonts) return;
  const Transform& eye = camera.transform();
  std::optional<ViewFrustum> frustum;
  if (viewProjection) frustum.emplace(*viewProjection);
  std::vector<const TextMesh3D*> labels;
  for (const TextMesh3D* label : engine.Registered<TextMesh3D>())
    if (label->enabled() && !label->text.empty() && (!frustum || MayShow(*frustum, *label)))
      labels.push_back(label);
  // Blended glyphs write no depth: the far ones go first so the near ones cover them.
  const glm::vec3 from = eye.position();
  // Squared distance is enough for ordering and saves the square root.
  auto distance = [&from](const TextMesh3D* l) {
    return glm::dot(l->transform().position() - from, l->transform().position() - from);
  };
  // Labels at equal distance keep their registry order, so their overlap does not depend on the
  // sort.
  std::stable_sort(labels.begin(), labels.end(), [&distance](const TextMesh3D* a, const TextMesh3D* b) {
    return distance(a) > distance(b);
  });
  std::vector<UICanvasDrawList> canvases;
  for (const TextMesh3D* label : labels) {
    UICanvasDrawList canvas = Build(*fonts, *label, eye.right(), eye.up());
    if (!canvas.items.empty()) canvases.push_back(std::move(canvas));
  }
  // With nothing to draw the list is left untouched, its atlas pointer included.
  if (canvases.empty()) return;
  // The list only points at the atlas, so the font library must outlive its use.
  list.fontAtlas = &fonts->atlas();
  list.canvases.insert(list.canvases.begin(), std::make_move_iterator(canvases.begin()),
                       std::make_move_iterator(canvases.end()));
}

}  // namespace engine
