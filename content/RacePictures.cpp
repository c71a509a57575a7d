#include "content/RacePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include <glm/glm.hpp>

#include "engine/render/TextureImage.h"
#include "engine/render/TextureLibrary.h"

namespace {

// Shapes as signed distances in picture units (0..1 across, y down): negative inside.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab)) - radius;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A limb of two bones: shoulder (or hip) to joint to end.
float Limb(glm::vec2 p, glm::vec2 a, glm::vec2 joint, glm::vec2 b, float radius) {
  return std::min(Segment(p, a, joint, radius), Segment(p, joint, b, radius));
}

float Runner(glm::vec2 p) {
  const glm::vec2 neck{0.56f, 0.30f}, hip{0.46f, 0.55f};
  float d = Circle(p, {0.63f, 0.16f}, 0.095f);
  d = std::min(d, Segment(p, neck, hip, 0.065f));
  d = std::min(d, Limb(p, neck, {0.72f, 0.42f}, {0.84f, 0.31f}, 0.045f));   // front arm, swung forward
  d = std::min(d, Limb(p, neck, {0.38f, 0.40f}, {0.26f, 0.52f}, 0.045f));   // back arm
  d = std::min(d, Limb(p, hip, {0.64f, 0.68f}, {0.60f, 0.90f}, 0.055f));    // front leg, planted
  d = std::min(d, Limb(p, hip, {0.36f, 0.73f}, {0.16f, 0.78f}, 0.055f));    // back leg, kicked up
  return d;
}

float Hand(glm::vec2 p) {
  float d = RoundBox(p, {0.50f, 0.66f}, {0.21f, 0.20f}, 0.07f);
  for (float x : {0.33f, 0.445f, 0.56f, 0.675f}) {
    const float top = x < 0.4f || x > 0.65f ? 0.22f : 0.12f;  // the middle fingers stand taller
    d = std::min(d, Segment(p, {x, 0.55f}, {x, top}, 0.05f));
  }
  d = std::min(d, Segment(p, {0.33f, 0.70f}, {0.14f, 0.48f}, 0.055f));  // thumb
  return d;
}

// A disc with a play triangle cut out of it.
float Video(glm::vec2 p) {
  const float disc = Circle(p, {0.5f, 0.5f}, 0.46f);
  // The triangle pointing right, as the intersection of three half-planes.
  const glm::vec2 q = p - glm::vec2(0.54f, 0.5f);
  const float back = -(q.x + 0.16f);
  const float upper = (q.x * 0.5f + q.y * 0.866f) - 0.1f;
  const float lower = (q.x * 0.5f - q.y * 0.866f) - 0.1f;
  const float triangle = std::max({back, upper, lower});
  return std::max(disc, -triangle);
}

engine::TextureImage Paint(const std::function<float(glm::vec2)>& shape) {
  const int size = RacePictures::kSize;
  engine::TextureImage image(size, size, glm::u8vec4(255, 255, 255, 0));
  const float pixel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
      // A pixel-wide soft edge, so the figure stays clean when drawn small.
      const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255.0f))});
    }
  return image;
}

}  // namespace

void RacePictures::Register(engine::Engine& engine) {
  auto& library = engine::TextureLibrary::Of(engine);
  library.Register(kRunner, Paint(Runner));
  library.Register(kHand, Paint(Hand));
  library.Register(kVideo, Paint(Video));
  library.Register(kDisc, Paint([](glm::vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.47f); }));
}
