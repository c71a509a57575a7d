/*
 * Lays out a label's text when its inputs change and turns the result into textured quads for
 * drawing. layout() compares a snapshot of the inputs with the one last built and calls Rebuild on
 * a difference; Rebuild parses the tags, optionally searches for the best size, builds the layout
 * and then notifies the subclass through OnLayoutRebuilt. PopulateMesh takes the characters from
 * that layout but their vertices from shownMesh(), and applies the graphic's tint at draw time.
 */
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

TextLayoutSettings Settings(const std::string& font, TextAnchor alignment, float lineSpacing, bool wrap,
                            bool truncate, Rect rect, float pixelsPerUnit, int visible) {
  TextLayoutSettings s;
  s.font = font;
  s.alignment = alignment;
  s.lineSpacing = lineSpacing;
  s.wrap = wrap;
  s.truncate = truncate;
  s.rect = rect;
  s.pixelsPerUnit = pixelsPerUnit;
  s.maxVisibleCharacters = visible;
  return s;
}

std::vector<StyledChar> Scaled(std::vector<StyledChar> chars, float factor) {
  for (auto& c : chars) c.size *= factor;
  return chars;
}

}  // namespace

const TextInfo& TextGraphic::layout() {
  if (!hasBuilt_ || !(CurrentInputs() == built_)) Rebuild();
  return info_;
}

void TextGraphic::Rebuild() {
  const Inputs in = CurrentInputs();
  built_ = in;
  hasBuilt_ = true;
  info_ = TextInfo{};
  // Gives the info one empty mesh, so that meshInfo has a first entry even when there is no
  // FontLibrary.
  info_.meshInfo.resize(1);
  FontLibrary* fonts = GetEngine().GetSystem<FontLibrary>();
  if (!fonts) {
    if (!warnedNoFonts_)
      GetEngine().Logger().Warning("UI text on \"" + gameObject().name() + "\" has no FontLibrary");
    warnedNoFonts_ = true;
  } else {
    const RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->rect() : Rect{};
    const StyledChar base{0, Color32::FromColor(in.color), in.fontStyle, std::max(in.fontSize, 0.0f)};
    auto chars = RichTextParser::Parse(in.text, base, in.richText);
    auto settings = Settings(in.font, in.alignment, in.lineSpacing, in.wrap, in.truncate, rect,
                             in.pixelsPerUnit, in.visibleLimit);
    float size = base.size;
    // The size check also protects the divisions by the base size, here and in BestFitSize.
    if (in.bestFit && base.size > 0.0f) {
      // Sizes from tags scale with the label's, so the text keeps its proportions.
      size = BestFitSize(*fonts, chars, base.size, settings);
      // With a label size of 20 and a best fit of 30, a character tagged as 40 becomes 60.
      chars = Scaled(std::move(chars), size / base.size);
    }
    info_ = TextLayout::Build(*fonts, chars, settings);
    info_.fontSize = size;
  }
  OnLayoutRebuilt();
}

float TextGraphic::BestFitSize(FontLibrary& fonts, const std::vector<StyledChar>& chars, float baseSize,
                               TextLayoutSettings settings) const {
  // Settings is a by-value copy, so these changes stay within the probes. Truncation could hide
  // the overflow being measured, and a visible limit could make the chosen size change as text is
  // revealed.
  settings.truncate = false;
  settings.rasterize = false;
  settings.maxVisibleCharacters = INT_MAX;
  const Rect& rect = settings.rect;
  auto fits = [&](int size) {
    const TextInfo probe =
        TextLayout::Build(fonts, Scaled(chars, static_cast<float>(size) / baseSize), settings);
    return !probe.wordBroken && probe.textSize.y <= rect.height + 0.01f &&
           probe.textSize.x <= rect.width + 0.01f;
  };
  // Only whole sizes are tried, rounded inwards: limits of 10.5 and 40.9 search 11 to 40. A
  // maximum below the minimum leaves just the minimum.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, minSize)));
  int hi = std::max(lo, static_cast<int>(std::floor(maxSize)));
  // The minimum is used even when the text overflows at it.
  if (!fits(lo)) return static_cast<float>(lo);
  while (lo < hi) {  // the largest size that fits
    // Rounds up so the loop ends: with lo 10 and hi 11, rounding down would pick 10 again and
    // never advance. The search relies on smaller sizes fitting whenever a larger one does.
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

TextGraphic::Inputs TextGraphic::CurrentInputs() const {
  const RectTransform* rt = rectTransform();
  // Only the size is part of the snapshot, so moving the label doesn't cause a new layout.
  const glm::vec2 size = rt ? rt->rect().size() : glm::vec2(0.0f);
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  const float ppu = canvas ? canvas->scaleFactor() : 1.0f;
  // Values are passed by position, so their order has to follow Inputs.
  return {text,      font,      fontSize, lineSpacing, minSize,  maxSize, size.x, size.y,        ppu,
          fontStyle, alignment, wrap,     truncate,    richText, bestFit, color,  visibleLimit()};
}

void TextGraphic::PopulateMesh(std::vector<UIDrawItem>& out) {
  // Has to come before shownMesh(), because a rebuild replaces the mesh contents.
  const TextInfo& info = layout();
  const TextMeshInfo& mesh = shownMesh();
  const glm::vec4 tinted = tint();
  for (const auto& ci : info.characterInfo) {
    if (!ci.isVisible || ci.atlasPage < 0) continue;
    // Neighbouring characters on the same atlas page and material share one draw item; a change of
    // either starts another, which keeps the characters in order.
    if (out.empty() || out.back().texture.kind != UITextureKind::FontAtlas ||
        out.back().texture.atlasPage != ci.atlasPage || out.back().material != material) {
      UIDrawItem item;
      item.texture.kind = UITextureKind::FontAtlas;
      item.texture.atlasPage = ci.atlasPage;
      item.material = material;
      out.push_back(std::move(item));
    }
    UIQuad quad;
    for (int k = 0; k < 4; ++k) {
      const auto v = static_cast<size_t>(ci.vertexIndex + k);
      if (v >= mesh.vertices.size() || v >= mesh.colors32.size()) break;
      quad.v[k] = {mesh.vertices[v], mesh.uvs[v], mesh.colors32[v].ToColor() * tinted};
    }
    out.back().quads.push_back(quad);
  }
  // Decoration lines go into an item of their own after the glyphs, so they are listed last. Their
  // colours come from the layout, not the shown mesh, so edits to vertex colours don't affect
  // them.
  if (info.decorations.empty()) return;
  UIDrawItem lines;
  lines.material = material;
  for (const auto& d : info.decorations)
    AppendQuad(lines, d.rect.min(), d.rect.max(), {0, 0}, {1, 1}, d.color.ToColor() * tinted);
  out.push_back(std::move(lines));
}

}  // namespace engine
