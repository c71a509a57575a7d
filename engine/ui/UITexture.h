#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A picture made at run time (a downloaded advert, the profile picture): RGBA bytes, rows top
/// first. The renderer uploads it when it first sees it and again when version changes.
class UITexture {
public:
  /// A texture of width x height pixels, opaque white.
  UITexture(int width = 2, int height = 2);

  /// Decodes PNG or JPEG bytes into this texture, taking the picture's size. Returns false and
  /// keeps the old pixels when the bytes are not a picture.
  bool LoadImage(const std::vector<uint8_t>& bytes);

  /// Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// width x height x 4 bytes, RGBA, the top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Grows by one each time the pixels change.
  uint64_t version() const { return version_; }

private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
