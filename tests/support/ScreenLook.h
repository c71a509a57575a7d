#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextureImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/PictureMeasures.h"

/// Checks of a rendered screen: where its elements lie and how readable its texts are, measured
/// from the picture itself.
namespace screen_look {

/// A rectangle in screen pixels, bottom-left origin.
struct Rect {
  glm::vec2 min, max;
  bool Overlaps(const Rect& o, float slack = 0.5f) const {
    return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y && o.min.y + slack < max.y;
  }
  bool Inside(glm::vec2 screen, float margin = 0.0f) const {
    return min.x >= margin && min.y >= margin && max.x <= screen.x - margin && max.y <= screen.y - margin;
  }
};

/// Where an element of a screen canvas is drawn, in screen pixels.
inline Rect ScreenRect(engine::GameObject& object) {
  const auto corners = engine::RectTransform::Of(object).GetWorldCorners();
  const auto* canvas = object.GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& c : corners) {
    r.min = glm::min(r.min, glm::vec2(c) * scale);
    r.max = glm::max(r.max, glm::vec2(c) * scale);
  }
  return r;
}

/// Relative luminance of an sRGB colour (0..255 channels), as the contrast guidelines define it.
inline double Luminance(glm::vec3 rgb) {
  using testing_support::ToLinear;
  return 0.2126 * ToLinear(rgb.r / 255.0f) + 0.7152 * ToLinear(rgb.g / 255.0f) + 0.0722 * ToLinear(rgb.b / 255.0f);
}

inline double Contrast(glm::vec3 a, glm::vec3 b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The contrast of a text with what lies behind it, from the picture: the glyphs are the pixels
/// closest to the text's own colour inside its drawn area; the ground is a band round the glyphs
/// and the gaps between them, leaving out two pixels round every glyph pixel (the soft edges,
/// half glyph and half ground). The figure is the contrast that four fifths of the ground pixels
/// reach, so a busy or partly matching ground counts against the text.
inline double TextContrast(const engine::TextureImage& picture, const Rect& area, glm::vec3 textColour) {
  const int width = picture.width(), height = picture.height();
  auto at = [&](int x, int y) { return glm::vec3(picture.At(x, height - 1 - y)); };
  const int x0 = std::max(0, static_cast<int>(area.min.x)), x1 = std::min(width, static_cast<int>(area.max.x));
  const int y0 = std::max(0, static_cast<int>(area.min.y)), y1 = std::min(height, static_cast<int>(area.max.y));
  // The glyphs' drawn colour: the pixels nearest the text colour (the renderer may round it).
  float nearest = 1e9f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) nearest = std::min(nearest, glm::length(at(x, y) - textColour));
  std::vector<char> glyph(static_cast<size_t>(width * height), 0);
  glm::ivec2 gmin(1 << 30), gmax(-1);
  glm::vec3 glyphColour(0.0f);
  int glyphs = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (glm::length(at(x, y) - textColour) <= nearest + 24.0f) {
        glyph[static_cast<size_t>(y * width + x)] = 1;
        glyphColour += at(x, y);
        ++glyphs;
        gmin = glm::min(gmin, glm::ivec2(x, y));
        gmax = glm::max(gmax, glm::ivec2(x, y));
      }
  if (glyphs == 0) return 0.0;
  glyphColour /= static_cast<float>(glyphs);
  // Glyph pixels grown by two pixels each way (rows, then columns): the soft edges.
  std::vector<char> rows(glyph.size(), 0), edge(glyph.size(), 0);
  const int bx0 = std::max(0, gmin.x - 2), bx1 = std::min(width - 1, gmax.x + 2);
  const int by0 = std::max(0, gmin.y - 2), by1 = std::min(height - 1, gmax.y + 2);
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x)
      for (int d = -2; d <= 2 && !rows[static_cast<size_t>(y * width + x)]; ++d)
        if (x + d >= 0 && x + d < width) rows[static_cast<size_t>(y * width + x)] = glyph[static_cast<size_t>(y * width + x + d)];
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x)
      for (int d = -2; d <= 2 && !edge[static_cast<size_t>(y * width + x)]; ++d)
        if (y + d >= 0 && y + d < height) edge[static_cast<size_t>(y * width + x)] = rows[static_cast<size_t>((y + d) * width + x)];
  auto nearGlyph = [&](int x, int y) { return edge[static_cast<size_t>(y * width + x)] != 0; };
  const int pad = std::max(4, (gmax.y - gmin.y) / 3);
  std::vector<double> contrasts;
  for (int y = std::max(0, gmin.y - pad); y <= std::min(height - 1, gmax.y + pad); ++y)
    for (int x = std::max(0, gmin.x - pad); x <= std::min(width - 1, gmax.x + pad); ++x)
      if (!nearGlyph(x, y)) contrasts.push_back(Contrast(glyphColour, at(x, y)));
  if (contrasts.empty()) return 0.0;
  std::sort(contrasts.begin(), contrasts.end());
  return contrasts[contrasts.size() / 5];
}

// A plate and the label it carries, or a button and its own parts.
inline bool Nested(const Rect& a, const Rect& b) {
  auto within = [](const Rect& in, const Rect& out) {
    return in.min.x >= out.min.x - 0.5f && in.min.y >= out.min.y - 0.5f && in.max.x <= out.max.x + 0.5f &&
           in.max.y <= out.max.y + 0.5f;
  };
  return within(a, b) || within(b, a);
}

/// Every active text and button of a layer, drawn in picture: inside the screen, clear of each
/// other (a button holds its own labels) and of what else must stay in sight (keepClear), and
/// every text at least 4.5 : 1 against the pixels round it.
inline void ExpectReadableAndClear(engine::Engine& engine, engine::GameObject& layer,
                                   const engine::TextureImage& picture, glm::vec2 screen,
                                   const std::vector<std::pair<std::string, Rect>>& keepClear = {}) {
  for (auto* canvas : engine.FindObjectsOfType<engine::Canvas>()) canvas->UpdateLayout();
  std::vector<std::pair<std::string, Rect>> boxes;
  for (auto* button : layer.GetComponentsInChildren<engine::Button>()) {
    const Rect r = ScreenRect(button->gameObject());
    EXPECT_TRUE(r.Inside(screen)) << button->gameObject().name() << " is cut at the screen's edge";
    boxes.emplace_back(button->gameObject().name(), r);
  }
  for (auto* label : layer.GetComponentsInChildren<engine::Text>()) {
    if (label->text.empty()) continue;
    const Rect r = ScreenRect(label->gameObject());
    const std::string what = "\"" + label->text + "\"";
    EXPECT_TRUE(r.Inside(screen)) << what << " is cut at the screen's edge";
    const double contrast = TextContrast(picture, r, glm::vec3(label->color) * 255.0f);
    EXPECT_GE(contrast, 4.5) << what << " against what lies behind it";
    if (!label->gameObject().GetComponentInParent<engine::Button>()) boxes.emplace_back(what, r);
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (!Nested(boxes[i].second, boxes[j].second)) {
        EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
      }
  for (const auto& [name, box] : boxes)
    for (const auto& [other, area] : keepClear) EXPECT_FALSE(box.Overlaps(area, 2.0f)) << name << " covers " << other;
}

}  // namespace screen_look
