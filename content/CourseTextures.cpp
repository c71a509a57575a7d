#include "content/CourseTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/TextureImage.h"
#include "engine/render/TextureLibrary.h"

namespace {

// A fixed hash of a lattice point to 0..1.
float Hash(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smooth noise over a lattice of `cells` a side that wraps round the picture, so tiles join.
float Noise(float u, float v, int cells, uint32_t salt) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, salt); };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(top, bottom, sy);
}

glm::u8vec4 Rgba(const glm::vec3& c, float a = 1.0f) {
  const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
  return {static_cast<uint8_t>(v.r), static_cast<uint8_t>(v.g), static_cast<uint8_t>(v.b),
          static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f)};
}

// Warm sand: soft dunes of light and shade, wind ripples and single grains.
engine::TextureImage Sand() {
  constexpr int kSize = 256;
  engine::TextureImage image(kSize, kSize);
  const glm::vec3 light{0.98f, 0.88f, 0.7f}, dark{0.8f, 0.66f, 0.47f};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      const float dunes = 0.6f * Noise(u, v, 4, 1) + 0.4f * Noise(u, v, 16, 2);
      const float ripple = 0.5f + 0.5f * std::sin((v * 24.0f + Noise(u, v, 8, 3) * 2.0f) * 6.2831853f);
      float shade = 0.55f * dunes + 0.15f * ripple + 0.3f * Noise(u, v, 64, 4);
      const float grain = Hash(x, y, 5);
      if (grain > 0.97f) shade -= 0.35f;        // a dark grain
      else if (grain < 0.03f) shade += 0.25f;   // a bright one
      image.Set(x, y, Rgba(glm::mix(dark, light, std::clamp(shade, 0.0f, 1.0f))));
    }
  return image;
}

// Shoe prints pressed into the sand, pairs of left and right soles scattered as racers mill
// about behind the start; clear everywhere else.
engine::TextureImage Footprints() {
  constexpr int kSize = 256;
  engine::TextureImage image(kSize, kSize, glm::u8vec4(0));
  const glm::vec3 pressed{0.55f, 0.42f, 0.3f};
  for (int i = 0; i < 26; ++i) {
    const glm::vec2 at{Hash(i, 0, 11) * kSize, Hash(i, 1, 11) * kSize};
    const float heading = (Hash(i, 2, 11) - 0.5f) * 1.2f;  // mostly towards the finish
    const glm::vec2 forward{std::sin(heading), std::cos(heading)};
    const glm::vec2 side{forward.y, -forward.x};
    for (int step = 0; step < 3; ++step) {
      const float foot = (step % 2) ? 1.0f : -1.0f;
      const glm::vec2 centre = at + forward * (static_cast<float>(step) * 22.0f) + side * (foot * 5.0f);
      for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
          const glm::vec2 d{static_cast<float>(dx), static_cast<float>(dy)};
          const float along = glm::dot(d, forward), across = glm::dot(d, side);
          // A sole: a wide ball at the front and a smaller heel, with a gap between.
          const bool ball = (along - 3.0f) * (along - 3.0f) / 30.0f + across * across / 9.0f < 1.0f;
          const bool heel = (along + 6.0f) * (along + 6.0f) / 10.0f + across * across / 6.0f < 1.0f;
          if (!ball && !heel) continue;
          const int px = (static_cast<int>(centre.x) + dx + kSize) % kSize;
          const int py = (static_cast<int>(centre.y) + dy + kSize) % kSize;
          image.Set(px, py, Rgba(pressed, 0.55f));
        }
    }
  }
  return image;
}

// One wall panel, 12 m tall: a dark skirting with a bright line, the painted plaster in a pastel
// wash with the game's big faded shapes (circle, triangle, square), a cream cornice on top.
engine::TextureImage Wall() {
  constexpr int kSize = 256;
  engine::TextureImage image(kSize, kSize);
  const glm::vec3 paint{0.93f, 0.56f, 0.64f}, shape{0.98f, 0.7f, 0.76f};
  const glm::vec3 skirting{0.2f, 0.42f, 0.5f}, cornice{0.98f, 0.93f, 0.84f}, line{1.0f, 0.96f, 0.88f};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize;
      const float h = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;  // 0 at the foot of the wall
      glm::vec3 c = paint * (0.94f + 0.08f * Noise(u, h, 8, 21) + 0.04f * Hash(x, y, 22));
      // The shapes, one per third of the panel, at mid height.
      const glm::vec2 p{u * 3.0f - std::floor(u * 3.0f) - 0.5f, (h - 0.52f) * 3.0f};
      const int which = static_cast<int>(u * 3.0f) % 3;
      const float r = 0.3f;
      bool inside = false;
      if (which == 0) inside = glm::length(p) < r && glm::length(p) > r - 0.07f;
      if (which == 1) inside = p.y > -r && p.y < r && std::abs(p.x) < (r - p.y) * 0.6f &&
                               !(p.y > -r + 0.07f && std::abs(p.x) < (r - p.y) * 0.6f - 0.08f);
      if (which == 2) inside = std::max(std::abs(p.x), std::abs(p.y)) < r && std::max(std::abs(p.x), std::abs(p.y)) > r - 0.07f;
      if (inside) c = shape;
      if (h < 0.09f) c = skirting * (0.9f + 0.1f * Noise(u, h, 16, 23));
      else if (h < 0.105f) c = line;
      else if (h > 0.95f) c = cornice;
      else if (h > 0.935f) c = skirting;
      image.Set(x, y, Rgba(c));
    }
  return image;
}

// The start line: a white band with red dashes, painted on the sand.
engine::TextureImage StartLine() {
  constexpr int kWidth = 64, kHeight = 8;
  engine::TextureImage image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool dash = (x / 8) % 2 == 0 && y >= 2 && y < 6;
      image.Set(x, y, dash ? glm::u8vec4(215, 40, 50, 255) : glm::u8vec4(250, 248, 240, 255));
    }
  return image;
}

}  // namespace

void CourseTextures::Register(engine::Engine& engine) {
  // Painted once per process and copied into each engine: the course is rebuilt for every race,
  // and every test builds its own engine.
  static const engine::TextureImage sand = Sand(), footprints = Footprints(), wall = Wall(),
                                    startLine = StartLine();
  auto& library = engine::TextureLibrary::Of(engine);
  if (library.Find(kSand)) return;
  library.Register(kSand, sand);
  library.Register(kFootprints, footprints);
  library.Register(kWall, wall);
  library.Register(kStartLine, startLine);
}
