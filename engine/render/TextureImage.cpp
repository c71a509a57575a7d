/*
 * Holds a picture as tightly packed RGBA bytes, row after row, and makes, reads, shrinks and
 * writes such pictures. Pixels come from a small set of built-in patterns picked by name or from
 * an image file, and both ways report failure with an empty optional. The methods share one
 * layout, in which pixel (x, y) starts at byte (y * width + x) * 4, and the bulk copies rely on
 * there being no padding between rows.
 */
#include "engine/render/TextureImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Clamps before converting, since a float outside the byte's range has no defined result; adding
// 0.5 rounds to nearest, so 0.45 gives 114.75 + 0.5, stored as 115.
glm::u8vec4 Grey(float v, float alpha = 1.0f) {
  const auto c = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  return {c, c, c, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

// Squares are 8 pixels wide, so eight fit on a side; the even count lets the pattern repeat
// without a seam.
TextureImage Checker() {
  TextureImage image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.Set(x, y, ((x / 8 + y / 8) % 2 == 0) ? Grey(1.0f) : Grey(0.6f));
  return image;
}

// Four bands of 16 pixels alternate along x, again an even count so that repeats join up.
TextureImage Stripes() {
  TextureImage image(64, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x) image.Set(x, y, (x / 16) % 2 == 0 ? Grey(1.0f) : Grey(0.45f));
  return image;
}

// A beam along x that is brightest on its centre line: the outermost row has across = -0.9375 and
// a core of about 0.005. The cosine runs through one whole period over the width, so the ends meet
// when the picture repeats.
TextureImage Laser() {
  constexpr int kWidth = 64, kHeight = 16;
  TextureImage image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float across = (static_cast<float>(y) + 0.5f) / kHeight * 2.0f - 1.0f;  // -1..1
    const float core = std::exp(-across * across * 6.0f);
    for (int x = 0; x < kWidth; ++x) {
      const float band = 0.7f + 0.3f * std::cos(static_cast<float>(x) / kWidth * 2.0f * 3.14159265f);
      image.Set(x, y, Grey(0.6f + 0.4f * core * band, core * band));
    }
  }
  return image;
}

// A white disc whose fading is all in the alpha, so a tint keeps its hue. Squaring softens the
// rim: halfway out the alpha is 0.25, and the corners, beyond distance 1, clamp to 0.
TextureImage Particle() {
  constexpr int kSize = 32;
  TextureImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      image.Set(x, y, Grey(1.0f, falloff * falloff));
    }
  return image;
}
}  // namespace

// Negative sides become 0, which leaves an empty picture; the sides are widened to size_t before
// multiplying so the byte count does not overflow an int.
TextureImage::TextureImage(int width, int height, const glm::u8vec4& fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill[0], 4);
}

// Coordinates outside the picture read as transparent black, and Set ignores them, so callers may
// run over the edges.
glm::u8vec4 TextureImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void TextureImage::Set(int x, int y, const glm::u8vec4& rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  std::memcpy(&pixels_[i], &rgba[0], 4);
}

// Swaps rows in pairs from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, while row 2
// stays.
void TextureImage::FlipVertically() {
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(
        pixels_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
        pixels_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
        pixels_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height_ - 1 - y)));
}

namespace {
// Where a smaller level's pixel centre falls on one side of the larger picture: the two pixels
// either side and the weight of the second, in 256ths as the driver keeps it.
struct Tap {
  int first, second;
  int weight;
};
// Going from 5 pixels to 2, the centres fall at 0.75 and 3.25: pixels 0 and 1 with weight 192,
// then 3 and 4 with weight 64. The clamps matter for a side of 1, where both taps are pixel 0.
std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float below = std::floor(at);
    const int first = static_cast<int>(below);
    taps[static_cast<size_t>(i)] = {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
                                    static_cast<int>(std::lround((at - below) * 256.0f))};
  }
  return taps;
}
// A blend rounded to the nearest step, halves up: the driver rounds after each of its two blends.
int Blend(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }
}  // namespace

// A side never drops below 1, so 8 x 1 becomes 4 x 1 and 1 x 1 stays as it is; a caller looping
// down the levels must stop there itself.
TextureImage TextureImage::HalfSize() const {
  if (empty()) return {};
  TextureImage half(std::max(width_ / 2, 1), std::max(height_ / 2, 1));
  const std::vector<Tap> across = Taps(width_, half.width_), down = Taps(height_, half.height_);
  const size_t row = static_cast<size_t>(width_) * 4;
  auto texel = [&](int x, int y, int channel) {
    return static_cast<int>(pixels_[static_cast<size_t>(y) * row + static_cast<size_t>(x) * 4 +
                                    static_cast<size_t>(channel)]);
  };
  // The output pointer just advances, so the loops must stay in the order row, column, channel.
  uint8_t* out = half.pixels_.data();
  for (const Tap& v : down)
    for (const Tap& u : across)
      for (int c = 0; c < 4; ++c) {
        const int top = Blend(texel(u.first, v.first, c), texel(u.second, v.first, c), u.weight);
        const int bottom = Blend(texel(u.first, v.second, c), texel(u.second, v.second, c), u.weight);
        *out++ = static_cast<uint8_t>(std::clamp(Blend(top, bottom, v.weight), 0, 255));
      }
  return half;
}

std::optional<TextureImage> TextureImage::Procedural(const std::string& name) {
  if (name == "White") return TextureImage(4, 4);
  if (name == "Checker") return Checker();
  if (name == "Stripes") return Stripes();
  if (name == "Laser") return Laser();
  if (name == "Particle") return Particle();
  return std::nullopt;
}

std::optional<TextureImage> TextureImage::Load(const std::filesystem::path& path, Log& log) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the file's
  // own count and is not used. The unique_ptr frees the pixels on every return.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.string().c_str(), &w, &h, &channels, 4),
                                                 stbi_image_free);
  if (!data || w <= 0 || h <= 0) {
    const char* reason = stbi_failure_reason();
    log.Warning("image: cannot read " + path.string() + " (" + (reason ? reason : "unknown error") + ")");
    return std::nullopt;
  }
  TextureImage image(w, h);
  // The copy length comes from the new picture, w * h * 4 bytes, which is exactly what the decoder
  // returned.
  std::memcpy(image.pixels_.data(), data.get(), image.pixels_.size());
  return image;
}

bool TextureImage::SavePng(const std::filesystem::path& path, Log& log) const {
  if (empty()) {
    log.Warning("image: nothing to write to " + path.string());
    return false;
  }
  if (stbi_write_png(path.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
    log.Warning("image: cannot write " + path.string());
    return false;
  }
  return true;
}

}  // namespace engine
