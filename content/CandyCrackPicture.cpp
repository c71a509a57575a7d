/*
 * Lays out a branching crack as line segments, then paints them as two distance shapes, a wide
 * pale one and a narrow dark one. Register does this once per texture library and stores the
 * result under kName.
 */
#include "content/CandyCrackPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/PicturePainter.h"
#include "engine/render/TextureLibrary.h"

namespace {

using glm::vec2;

// Zig-zag arms out from the middle, each forking once; a fixed sequence keeps it the same.
std::vector<std::pair<vec2, vec2>> CrackLines() {
  std::vector<std::pair<vec2, vec2>> lines;
  uint32_t state = 2024u;
  auto next = [&state] {
    // Unsigned arithmetic wraps, so the sequence is the same on each run; the shift leaves 24
    // bits, and dividing by 2^24 keeps the result below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;  // 0..1
  };
  for (int arm = 0; arm < 6; ++arm) {
    // Arms start 60 degrees apart, each turned by up to 18 more.
    float angle = 6.2831853f * (static_cast<float>(arm) + 0.3f * next()) / 6.0f;
    vec2 at{0.0f, 0.0f};
    for (int step = 0; step < 5; ++step) {
      angle += (next() - 0.5f) * 0.9f;
      const vec2 to = at + (0.14f + 0.06f * next()) * vec2(std::cos(angle), std::sin(angle));
      lines.emplace_back(at, to);
      if (step == 2) {
        const float fork = angle + (next() > 0.5f ? 0.8f : -0.8f);
        lines.emplace_back(to, to + 0.22f * vec2(std::cos(fork), std::sin(fork)));
      }
      at = to;
    }
  }
  return lines;
}

}  // namespace

void CandyCrackPicture::Register(engine::Engine& engine) {
  auto& library = engine::TextureLibrary::Of(engine);
  if (library.Find(kName)) return;
  const auto lines = CrackLines();
  // The dark fissure over a pale chipped rim, thinning as it runs out.
  auto crack = [lines](vec2 p, float width) {
    float d = 1e9f;
    // Segments start at most 4 x 0.20 = 0.8 from the middle, so the width factor stays at 0.52 or
    // more and never turns negative.
    for (const auto& [a, b] : lines)
      d = std::min(d, picture_painter::Segment(p, a, b, width * (1.0f - 0.6f * glm::length(a))));
    return d;
  };
  const std::vector<picture_painter::Shape> shapes{
      {[crack](vec2 p) { return crack(p, 0.05f); }, {255, 244, 214, 200}, false},
      {[crack](vec2 p) { return crack(p, 0.022f); }, {92, 52, 18, 255}, false}};
  library.Register(kName, picture_painter::Paint(kSize, kSize, shapes));
}
