#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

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

/// Relative luminance (WCAG) of an sRGB 0..255 pixel.
inline float Luminance(glm::u8vec4 p) {
  return 0.2126f * ToLinear(p.r / 255.0f) + 0.7152f * ToLinear(p.g / 255.0f) + 0.0722f * ToLinear(p.b / 255.0f);
}

/// The contrast of a text with what lies behind it, from the rendered pixels of a region that
/// holds the text and its background: the background is the region's most common colour, the
/// text the pixel that differs most from it in luminance; (lighter + 0.05) / (darker + 0.05).
inline float TextContrast(const engine::TextureImage& picture, PictureRegion region) {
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
  if (counts.empty()) return 0.0f;
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  const float back = Luminance(sample[most->first]);
  float text = back;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const float l = Luminance(picture.At(x, y));
      if (std::abs(l - back) > std::abs(text - back)) text = l;
    }
  return (std::max(back, text) + 0.05f) / (std::min(back, text) + 0.05f);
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
