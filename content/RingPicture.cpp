/*
 * Paints a white ring pixel by pixel, with its shape held only in the alpha channel, and hands the
 * picture to the texture library.
 */
#include "content/RingPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureImage.h"
#include "engine/render/TextureLibrary.h"

void RingPicture::Register(engine::Engine& engine) {
  engine::TextureImage image(kSize, kSize, glm::u8vec4(255, 255, 255, 0));
  const float pixel = 1.0f / kSize;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measures from the pixel's centre, so the ring is symmetric: x = 0 gives about -0.496 and x
      // = 127 about +0.496.
      const float dx = (static_cast<float>(x) + 0.5f) * pixel - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) * pixel - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // A pixel-wide soft edge on both rims, so the ring stays round when drawn small.
      const float coverage = std::clamp(std::min(0.5f - r, r - kInnerRadius) / pixel + 0.5f, 0.0f, 1.0f);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255.0f))});
    }
  engine::TextureLibrary::Of(engine).Register(kName, std::move(image));
}
