#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextureImage.h"

namespace testing_support {

/// A part of a picture as fractions of its size: left, top, right, bottom.
using PictureRegion = glm::vec4;

/// Colour-vision deficiencies as Machado, Oliveira and Fernandes (2009) simulate them, at severity
/// 1: a 3 x 3 matrix on linear RGB, rows giving the simulated red, green and blue.
struct ColourVision {
  const char* name;
  std::array<glm::vec3, 3> rows;
};

inline const ColourVision kColourVisions[] = {
    {"normal", {glm::vec3{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}},
    {"protanopia", {glm::vec3{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                    {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia", {glm::vec3{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia", {glm::vec3{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                    {0.004733f, 0.691367f, 0.303900f}}},
};

inline float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float ToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

/// A screen pixel (sRGB 0..255) as someone with that vision sees it, sRGB 0..255.
inline glm::vec3 Simulate(const ColourVision& vision, glm::u8vec4 pixel) {
  const glm::vec3 linear(ToLinear(pixel.r / 255.0f), ToLinear(pixel.g / 255.0f), ToLinear(pixel.b / 255.0f));
  const glm::vec3 seen(glm::dot(vision.rows[0], linear), glm::dot(vision.rows[1], linear), glm::dot(vision.rows[2], linear));
  return glm::vec3(ToSrgb(seen.r), ToSrgb(seen.g), ToSrgb(seen.b)) * 255.0f;
}

struct PixelBox {
  int left, top, right, bottom;  // pixels, right and bottom excluded
};

inline PixelBox BoxOf(const engine::TextureImage& picture, PictureRegion region) {
  const glm::vec2 size(picture.width(), picture.height());
  return {static_cast<int>(region.x * size.x), static_cast<int>(region.y * size.y), static_cast<int>(region.z * size.x),
          static_cast<int>(region.w * size.y)};
}

/// The mean distance in RGB (0..255 units) between two pictures of one size over a region, both
/// seen with the given vision.
inline float MeanColourDifference(const engine::TextureImage& a, const engine::TextureImage& b, PictureRegion region,
                                  const ColourVision& vision) {
  const PixelBox box = BoxOf(a, region);
  double sum = 0.0;
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      sum += glm::length(Simulate(vision, a.At(x, y)) - Simulate(vision, b.At(x, y)));
      ++count;
    }
  return count ? static_cast<float>(sum / count) : 0.0f;
}

/// Relative luminance of an sRGB colour (0..255 channels), as the contrast guidelines define it.
inline double Luminance(glm::vec3 rgb) {
  return 0.2126 * ToLinear(rgb.r / 255.0f) + 0.7152 * ToLinear(rgb.g / 255.0f) + 0.0722 * ToLinear(rgb.b / 255.0f);
}

/// The contrast ratio of two colours: (lighter + 0.05) / (darker + 0.05).
inline double Contrast(glm::vec3 a, glm::vec3 b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The contrast of a text with what lies behind it, from the pixels of a box that holds the text
/// drawn in textColour: the glyphs are the pixels closest to that colour (the renderer may round
/// it); the ground is a band round the glyphs and the gaps between them, leaving out two pixels
/// round every glyph pixel (the soft edges, half glyph and half ground). The figure is the
/// contrast that four fifths of the ground pixels reach, so a busy or partly matching ground
/// counts against the text.
inline double TextContrast(const engine::TextureImage& picture, PixelBox box, glm::vec3 textColour) {
  const int width = picture.width(), height = picture.height();
  auto at = [&](int x, int y) { return glm::vec3(picture.At(x, y)); };
  const int x0 = std::max(0, box.left), x1 = std::min(width, box.right);
  const int y0 = std::max(0, box.top), y1 = std::min(height, box.bottom);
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
  auto cell = [width](int x, int y) { return static_cast<size_t>(y * width + x); };
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x)
      for (int d = -2; d <= 2 && !rows[cell(x, y)]; ++d)
        if (x + d >= 0 && x + d < width) rows[cell(x, y)] = glyph[cell(x + d, y)];
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x)
      for (int d = -2; d <= 2 && !edge[cell(x, y)]; ++d)
        if (y + d >= 0 && y + d < height) edge[cell(x, y)] = rows[cell(x, y + d)];
  const int pad = std::max(4, (gmax.y - gmin.y) / 3);
  std::vector<double> contrasts;
  for (int y = std::max(0, gmin.y - pad); y <= std::min(height - 1, gmax.y + pad); ++y)
    for (int x = std::max(0, gmin.x - pad); x <= std::min(width - 1, gmax.x + pad); ++x)
      if (!edge[cell(x, y)]) contrasts.push_back(Contrast(glyphColour, at(x, y)));
  if (contrasts.empty()) return 0.0;
  std::sort(contrasts.begin(), contrasts.end());
  return contrasts[contrasts.size() / 5];
}

/// The contrast of a text with what lies behind it when only the picture is known: the region's
/// most common colour is the ground, the text's colour is that of the pixel farthest from it in
/// luminance; the glyphs and their ground are then measured as above.
inline double TextContrast(const engine::TextureImage& picture, PictureRegion region) {
  const PixelBox box = BoxOf(picture, region);
  std::map<int, int> counts;
  std::map<int, glm::u8vec4> sample;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const glm::u8vec4 p = picture.At(x, y);
      const int key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
      ++counts[key];
      sample[key] = p;
    }
  if (counts.empty()) return 0.0;
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  const double back = Luminance(glm::vec3(sample[most->first]));
  glm::vec3 text(sample[most->first]);
  double farthest = 0.0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const glm::vec3 p(picture.At(x, y));
      if (std::abs(Luminance(p) - back) > farthest) {
        farthest = std::abs(Luminance(p) - back);
        text = p;
      }
    }
  return TextContrast(picture, box, text);
}

/// Pixels of a region near white (every channel at least 200): the white figures and words.
inline int WhitePixels(const engine::TextureImage& picture, PictureRegion region, const engine::TextureImage* other,
                       int* inBoth) {
  const PixelBox box = BoxOf(picture, region);
  int count = 0, both = 0;
  auto white = [](glm::u8vec4 p) { return p.r >= 200 && p.g >= 200 && p.b >= 200; };
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const bool here = white(picture.At(x, y));
      count += here;
      both += here && other && white(other->At(x, y));
    }
  if (inBoth) *inBoth = both;
  return count;
}

}  // namespace testing_support
