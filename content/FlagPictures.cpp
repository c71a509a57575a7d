#include "content/FlagPictures.h"

#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/TextureImage.h"
#include "engine/render/TextureLibrary.h"

namespace {

using Colour = glm::u8vec4;
// A flag's colour at a point: u across from the hoist, v down from the top, both 0..1.
using Design = std::function<Colour(float u, float v)>;

constexpr Colour kWhite{245, 245, 240, 255};
constexpr Colour kRed{210, 35, 45, 255};
constexpr Colour kBlue{30, 70, 170, 255};
constexpr Colour kGreen{20, 140, 70, 255};
constexpr Colour kYellow{250, 200, 30, 255};
constexpr Colour kBlack{25, 25, 30, 255};
constexpr Colour kPurple{115, 45, 150, 255};

Colour Darker(Colour c) {
  return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), 255};
}

// A one-pixel rim in a darker shade keeps a pale flag apart from the sand behind it.
engine::TextureImage Paint(const Design& design) {
  engine::TextureImage image(FlagPictures::kWidth, FlagPictures::kHeight);
  for (int y = 0; y < FlagPictures::kHeight; ++y)
    for (int x = 0; x < FlagPictures::kWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / FlagPictures::kWidth;
      const float v = (static_cast<float>(y) + 0.5f) / FlagPictures::kHeight;
      const bool rim = x == 0 || y == 0 || x == FlagPictures::kWidth - 1 || y == FlagPictures::kHeight - 1;
      const Colour colour = design(u, v);
      image.Set(x, y, rim ? Darker(colour) : colour);
    }
  return image;
}

Colour Bands(float t, Colour outer, Colour middle) {
  return t > 1.0f / 3.0f && t < 2.0f / 3.0f ? middle : outer;
}

// A cross whose upright stands towards the hoist, as on the northern flags.
Colour OffsetCross(float u, float v, Colour field, Colour cross) {
  const float halfWidth = 0.09f;
  return std::abs(u - 0.36f) < halfWidth * 0.67f || std::abs(v - 0.5f) < halfWidth ? cross : field;
}

// Both diagonals, measured in pixels so the arms are as wide as they look.
Colour Saltire(float u, float v, Colour field, Colour cross) {
  const float x = u * FlagPictures::kWidth, y = v * FlagPictures::kHeight;
  const float w = FlagPictures::kWidth, h = FlagPictures::kHeight;
  const float length = std::sqrt(w * w + h * h);
  const float down = std::abs(h * x - w * y) / length;
  const float up = std::abs(h * x + w * y - w * h) / length;
  return down < 3.0f || up < 3.0f ? cross : field;
}

Colour Diagonal(float u, float v, Colour field, Colour band) {
  return std::abs(u + v - 1.0f) < 0.22f ? band : field;
}

}  // namespace

void FlagPictures::Register(engine::Engine& engine) {
  const Design designs[kNames.size()] = {
      [](float, float v) { return Bands(v, kRed, kWhite); },
      [](float u, float v) { return OffsetCross(u, v, kBlue, kWhite); },
      [](float u, float) { return Bands(u, kGreen, kWhite); },
      [](float u, float v) { return Diagonal(u, v, kYellow, kBlack); },
      [](float u, float v) { return Saltire(u, v, kPurple, kWhite); },
  };
  engine::TextureLibrary& library = engine::TextureLibrary::Of(engine);
  for (size_t i = 0; i < kNames.size(); ++i) library.Register(kNames[i], Paint(designs[i]));
}
